#pragma once
// Error reports for the trace log that may come again and again: the first report of a place and
// message is written in full, "<prefix><where>: <message>"; later ones of the same place and
// message are counted, and the count is written, "<prefix><where> repeated <n> more time(s):
// <message>", when one comes 5 s or more after the last line of that message, when the message is
// forgotten to make room (256 are remembered; the one that came least recently goes), and at Flush.
// Time is the main run loop's clock (CFAbsoluteTimeGetCurrent). The Lua binding library's error
// reports and this library's page reports each keep one.
//
// Every text is cut to kReportTextBytes with ReportText's mark before it is kept or written (the
// place, the message and the detail each), so that what is remembered stays within 256 places and
// messages of that size, whatever a script or page raises; messages that agree in what is kept
// and in their length count as one.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zelwebview {

class RepeatedReports {
 public:
  // The prefix begins every line: "Lua error in ", say.
  explicit RepeatedReports(std::string prefix) : mPrefix(std::move(prefix)) {}

  // Reports the message from where. The detail (a traceback, say), when there is one, follows
  // the first report's line on lines of its own; it does not tell reports apart. May throw
  // std::bad_alloc, which gives the report up.
  void Report(std::string_view where, std::string_view message, std::string_view detail = {});
  // Writes the count of every message repeated since its last line, and forgets them all.
  void Flush();

 private:
  using Key = std::pair<std::string, std::string>;  // where and message
  struct Seen {
    double reported = 0;  // when its last line was written, in seconds
    unsigned long repeats = 0;
    unsigned long long order = 0;  // when last reported
  };

  std::string RepeatLine(const Key& key, unsigned long repeats) const;
  void ForgetOldest();

  std::string mPrefix;
  std::map<Key, Seen> mSeen;
  unsigned long long mNext = 0;
};

}  // namespace zelwebview
