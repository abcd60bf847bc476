#pragma once
// Error reports for the trace log that may come again and again: the first report of a place and
// message is written in full, "<prefix><where>: <message>"; later ones of the same place and
// message are counted, and the count is written, "<prefix><where> repeated <n> more time(s):
// <message>", when one comes 5 s or more after the last line of that message, when the message is
// forgotten to make room (256 are remembered; the one that came least recently goes), and at Flush.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace zelcore {

class RepeatedReports {
 public:
  // The prefix begins every line: "Lua error in ", say.
  explicit RepeatedReports(std::string prefix) : mPrefix(std::move(prefix)) {}

  // Reports the message from where. The detail (a traceback, say), when there is one, follows
  // the first report's line on lines of its own; it does not tell reports apart. May throw
  // std::bad_alloc, which gives the report up.
  void Report(std::string where, std::string message, const std::string& detail = std::string());
  // Writes the count of every message repeated since its last line, and forgets them all.
  void Flush();

 private:
  using Clock = std::chrono::steady_clock;
  using Key = std::pair<std::string, std::string>;  // where and message
  struct Seen {
    Clock::time_point reported;
    unsigned long repeats = 0;
    unsigned long long order = 0;  // when last reported
  };

  std::string RepeatLine(const Key& key, unsigned long repeats) const;
  void ForgetOldest();

  std::string mPrefix;
  std::map<Key, Seen> mSeen;
  unsigned long long mNext = 0;
};

}  // namespace zelcore
