#include "zelcore/RepeatedReports.h"

#include "zelcore/Trace.h"

namespace zelcore {

namespace {

// How often a message that keeps coming is reported again with its count.
constexpr auto kRepeatInterval = std::chrono::seconds(5);
// How many distinct messages are remembered; beyond that the oldest go, so that a source raising
// a new text each time keeps memory bounded.
constexpr std::size_t kRemembered = 256;

}  // namespace

void RepeatedReports::Report(std::string where, std::string message, const std::string& detail) {
  Key key(std::move(where), std::move(message));
  const Clock::time_point now = Clock::now();
  const auto found = mSeen.find(key);
  if (found != mSeen.end()) {
    Seen& seen = found->second;
    ++seen.repeats;
    seen.order = ++mNext;
    if (now - seen.reported >= kRepeatInterval) {
      trace::Write(RepeatLine(found->first, seen.repeats));
      seen.repeats = 0;
      seen.reported = now;
    }
    return;
  }
  std::string line = mPrefix + key.first + ": " + key.second;
  if (!detail.empty()) line += "\n" + detail;
  trace::Write(line);
  if (mSeen.size() >= kRemembered) ForgetOldest();
  mSeen.emplace(std::move(key), Seen{now, 0, ++mNext});
}

void RepeatedReports::Flush() {
  for (const auto& [key, seen] : mSeen)
    if (seen.repeats > 0) trace::Write(RepeatLine(key, seen.repeats));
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
  if (oldest->second.repeats > 0) trace::Write(RepeatLine(oldest->first, oldest->second.repeats));
  mSeen.erase(oldest);
}

}  // namespace zelcore
