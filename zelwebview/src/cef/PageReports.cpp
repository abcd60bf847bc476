#include "PageReports.h"

#include "os/CFRunLoop.h"
#include "zelcore/Trace.h"
#include "zelwebview/RepeatedReports.h"
#include "zelwebview/ReportText.h"

namespace CEFClient {

namespace {

// The span in which at most kConsoleLinesShown console lines show, in seconds of the main run
// loop's clock.
constexpr double kInterval = 5;
constexpr unsigned long kConsoleLinesShown = 200;

struct Reports {
  zelwebview::RepeatedReports errors{"Page error in "};
  // Console lines: when the current span began, how many showed in it, and how many did not.
  double spanStart = 0;
  unsigned long shown = 0;
  unsigned long hidden = 0;
};

Reports& State() {
  static Reports reports;
  return reports;
}

void WriteHiddenCount(Reports& reports) {
  if (reports.hidden == 0) return;
  zelcore::trace::Write("Page console: " + std::to_string(reports.hidden) +
                        (reports.hidden == 1 ? " more line" : " more lines") + " not shown (at most " +
                        std::to_string(kConsoleLinesShown) + " every 5 s)");
  reports.hidden = 0;
}

}  // namespace

void ReportPageConsoleLine(const std::string& where, const std::string& message) {
  try {
    Reports& reports = State();
    const double now = os::CFAbsoluteTimeGetCurrent();
    if (reports.shown == 0 || now - reports.spanStart >= kInterval) {
      WriteHiddenCount(reports);
      reports.spanStart = now;
      reports.shown = 0;
    }
    if (reports.shown >= kConsoleLinesShown) {
      ++reports.hidden;
      return;
    }
    ++reports.shown;
    zelcore::trace::Write("Page console " + zelwebview::ReportText(where) + ": " + zelwebview::ReportText(message));
  } catch (...) {
    // A line that cannot be shown (no memory) is given up; the page goes on.
  }
}

void ReportPageError(const std::string& where, const std::string& message) {
  try {
    State().errors.Report(where, message);
  } catch (...) {
  }
}

void FlushPageReports() {
  try {
    Reports& reports = State();
    reports.errors.Flush();
    WriteHiddenCount(reports);
    reports.shown = 0;
  } catch (...) {
  }
}

}  // namespace CEFClient
