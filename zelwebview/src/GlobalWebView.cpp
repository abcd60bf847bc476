#include "zelwebview/GlobalWebView.h"

#include "cef/PageReports.h"
#include "zelwebview/CEFClient.h"

namespace zelwebview {

void GlobalWebViewInitialize(bool useTimer) { CEFClient::InitZELCEF(useTimer); }

// Once the engine has stopped, no page says more: the counts of what was not shown come last.
void GlobalWebViewTerminate() {
  CEFClient::TerminateZELCEF();
  CEFClient::FlushPageReports();
}

}  // namespace zelwebview
