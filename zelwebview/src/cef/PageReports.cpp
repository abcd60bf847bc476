#include "PageReports.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <utility>

#include "zelcore/Trace.h"

namespace CEFClient {

namespace {

using Clock = std::chrono::steady_clock;

// How often an error that keeps coming is reported again with its count, and the span in which
// at most kConsoleLinesShown console lines show.
constexpr auto kInterval = std::chrono::seconds(5);
constexpr unsigned long kConsoleLinesShown = 200;
// How many distinct errors are remembered; beyond that the oldest go, so that a page raising a new
// text each time keeps memory bounded.
constexpr std::size_t kRemembered = 256;
// The longest message or place shown, in bytes; a page may log a string of megabytes.
constexpr std::size_t kMaxTextBytes = 4096;

struct Seen {
  Clock::time_point reported;
  unsigned long repeats = 0;
  unsigned long long order = 0;
};

struct Reports {
  // Errors, keyed by where and message.
  std::map<std::pair<std::string, std::string>, Seen> errors;
  unsigned long long next = 0;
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
  std::size_t end = kMaxTextBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "... (cut; " + std::to_string(text.size()) + " bytes in all)";
}

std::string RepeatLine(const std::pair<std::string, std::string>& key, unsigned long repeats) {
  return "Page error in " + key.first + " repeated " + std::to_string(repeats) +
         (repeats == 1 ? " more time: " : " more times: ") + key.second;
}

void WriteHiddenCount(Reports& reports) {
  if (reports.hidden == 0) return;
  zelcore::trace::Write("Page console: " + std::to_string(reports.hidden) +
                        (reports.hidden == 1 ? " more line" : " more lines") + " not shown (at most " +
                        std::to_string(kConsoleLinesShown) + " every 5 s)");
  reports.hidden = 0;
}

void ForgetOldest(Reports& reports) {
  auto oldest = reports.errors.begin();
  for (auto it = reports.errors.begin(); it != reports.errors.end(); ++it)
    if (it->second.order < oldest->second.order) oldest = it;
  if (oldest->second.repeats > 0) zelcore::trace::Write(RepeatLine(oldest->first, oldest->second.repeats));
  reports.errors.erase(oldest);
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
    Reports& reports = State();
    auto key = std::make_pair(Bounded(where), Bounded(message));
    const Clock::time_point now = Clock::now();
    const auto found = reports.errors.find(key);
    if (found != reports.errors.end()) {
      Seen& seen = found->second;
      ++seen.repeats;
      seen.order = ++reports.next;
      if (now - seen.reported >= kInterval) {
        zelcore::trace::Write(RepeatLine(found->first, seen.repeats));
        seen.repeats = 0;
        seen.reported = now;
      }
      return;
    }
    zelcore::trace::Write("Page error in " + key.first + ": " + key.second);
    if (reports.errors.size() >= kRemembered) ForgetOldest(reports);
    reports.errors.emplace(std::move(key), Seen{now, 0, ++reports.next});
  } catch (...) {
  }
}

void FlushPageReports() {
  try {
    Reports& reports = State();
    for (const auto& [key, seen] : reports.errors)
      if (seen.repeats > 0) zelcore::trace::Write(RepeatLine(key, seen.repeats));
    reports.errors.clear();
    WriteHiddenCount(reports);
    reports.shown = 0;
  } catch (...) {
  }
}

}  // namespace CEFClient
