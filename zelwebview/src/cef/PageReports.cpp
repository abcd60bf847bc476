#include "PageReports.h"

#include <chrono>
#include <cstddef>

#include "zelcore/RepeatedReports.h"
#include "zelcore/Strings.h"
#include "zelcore/Trace.h"

namespace CEFClient {

namespace {

using Clock = std::chrono::steady_clock;

// The span in which at most kConsoleLinesShown console lines show.
constexpr auto kInterval = std::chrono::seconds(5);
constexpr unsigned long kConsoleLinesShown = 200;
// The longest message or place shown, in bytes; a page may log a string of megabytes.
constexpr std::size_t kMaxTextBytes = 4096;

struct Reports {
  zelcore::RepeatedReports errors{"Page error in "};
  // Console lines: when the current span began, how many showed in it, and how many did not.
  Clock::time_point spanStart;
  unsigned long shown = 0;
  unsigned long hidden = 0;
};

Reports& State() {
  static Reports reports;
  return reports;
}

// The text, cut at a character boundary when it is too long.
std::string Bounded(const std::string& text) {
  if (text.size() <= kMaxTextBytes) return text;
  return zelcore::CutAtCharacterBoundary(text, kMaxTextBytes) + "... (cut; " + std::to_string(text.size()) +
         " bytes in all)";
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
    const Clock::time_point now = Clock::now();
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
    zelcore::trace::Write("Page console " + Bounded(where) + ": " + Bounded(message));
  } catch (...) {
    // A line that cannot be shown (no memory) is given up; the page goes on.
  }
}

void ReportPageError(const std::string& where, const std::string& message) {
  try {
    State().errors.Report(Bounded(where), Bounded(message));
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
