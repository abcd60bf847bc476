#include "zelwebview/RepeatedReports.h"

#include "os/CFRunLoop.h"
#include "zelcore/Trace.h"
#include "zelwebview/ReportText.h"

namespace zelwebview {

namespace {

// How often a message that keeps coming is reported again with its count, in seconds.
constexpr double kRepeatInterval = 5;
// How many distinct messages are remembered; beyond that the oldest go, so that a source raising
// a new text each time keeps memory bounded.
constexpr std::size_t kRemembered = 256;

}  // namespace

void RepeatedReports::Report(std::string_view where, std::string_view message, std::string_view detail) {
  Key key(ReportText(where), ReportText(message));
  const double now = os::CFAbsoluteTimeGetCurrent();
  const auto found = mSeen.find(key);
  if (found != mSeen.end()) {
    Seen& seen = found->second;
    ++seen.repeats;
    seen.order = ++mNext;
    if (now - seen.reported >= kRepeatInterval) {
      zelcore::trace::Write(RepeatLine(found->first, seen.repeats));
      seen.repeats = 0;
      seen.reported = now;
    }
    return;
  }
  std::string line = mPrefix + key.first + ": " + key.second;
  if (!detail.empty()) line += "\n" + ReportText(detail);
  zelcore::trace::Write(line);
  if (mSeen.size() >= kRemembered) ForgetOldest();
  mSeen.emplace(std::move(key), Seen{now, 0, ++mNext});
}

void RepeatedReports::Flush() {
  for (const auto& [key, seen] : mSeen)
    if (seen.repeats > 0) zelcore::trace::Write(RepeatLine(key, seen.repeats));
  mSeen.clear();
}

std::string RepeatedReports::RepeatLine(const Key& key, unsigned long repeats) const {
  return mPrefix + key.first + " repeated " + std::to_string(repeats) +
         (repeats == 1 ? " more time: " : " more times: ") + key.second;
}

void RepeatedReports::ForgetOldest() {
  auto oldest = mSeen.begin();
  for (auto it = mSeen.begin(); it != mSeen.end(); ++it)
    if (it->second.order < oldest->second.order) oldest = it;
  if (oldest->second.repeats > 0) zelcore::trace::Write(RepeatLine(oldest->first, oldest->second.repeats));
  mSeen.erase(oldest);
}

}  // namespace zelwebview
