// The web view library keeps its engine start in a unit of its own (zelwebview/src/cef); the
// tests replace it with a fresh one, so the shipped library carries no reset of its own.
#include "WebViewEngineStart.h"

#include "EngineStart.h"
#include "PageReports.h"
#include "zelwebview/CEFClient.h"

namespace zelwebview::testing {

void ResetEngineStart() {
  CEFClient::TerminateZELCEF();
  CEFClient::CurrentEngineStart() = std::make_unique<CEFClient::EngineStart>();
  CEFClient::FlushPageReports();
}

}  // namespace zelwebview::testing
