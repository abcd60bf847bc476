#include "os/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "os/testing.h"

namespace os {

namespace {

// The modes a mode name stands for.
std::vector<RunLoopMode> Expand(const RunLoopMode& mode) {
  if (mode == kCFRunLoopCommonModes) return {kCFRunLoopDefaultMode, NSEventTrackingRunLoopMode};
  return {mode};
}

template <typename Entries, typename Item>
void Add(Entries& entries, const std::shared_ptr<Item>& item, const RunLoopMode& mode) {
  if (!item) return;
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.item == item; });
  if (it == entries.end()) {
    entries.push_back({item, {}});
    it = entries.end() - 1;
  }
  for (const RunLoopMode& m : Expand(mode)) it->modes.insert(m);
}

template <typename Entries, typename Item>
void Remove(Entries& entries, const std::shared_ptr<Item>& item, const RunLoopMode& mode) {
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.item == item; });
  if (it == entries.end()) return;
  for (const RunLoopMode& m : Expand(mode)) it->modes.erase(m);
  // In no mode any more: let it go now.
  if (it->modes.empty()) entries.erase(it);
}

// Real time in seconds, from a fixed point early in the process.
double RealSeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Run-loop timers alive, for the tests' check that a timer let go is freed.
std::atomic<int> gLiveTimers{0};

// The main run loop's wake-up: an event counter that Wait polls and WakeUp adds to, made with the
// main run loop and never closed (a signal handler may write to it at any time, to the end of the
// process). -1 until then, or when the system refused one.
std::atomic<int> gWakeCounter{-1};
static_assert(std::atomic<int>::is_always_lock_free);
// Waits begun, for tests on other threads that wait for the loop to wait.
std::atomic<long> gWaitsBegun{0};

// How long a wait lasts at most when no wake-up can end it (the system refused the event counter).
constexpr double kUnwakeableWait = 0.01;

// Empties the wake-up's counter, so that the next wait waits.
void DrainWakeUps(int counter) {
  std::uint64_t count = 0;
  if (read(counter, &count, sizeof count) < 0) {
    // Nothing to read (EAGAIN): no wake-up came.
  }
}

// Blocks until the counter is raised or the seconds (nullopt: no limit) have passed; true when
// woken (a signal that interrupts the wait counts: its handler may have asked for something).
bool WaitForWakeUp(int counter, std::optional<double> seconds) {
  timespec limit{};
  const timespec* timeout = nullptr;
  // Past a year the limit is as good as none, and would not fit the platform's time.
  if (seconds && *seconds < 365.0 * 24 * 3600) {
    // Rounded up to the microsecond, so that the wait never ends before its timer is due.
    const double micros = std::ceil(std::max(0.0, *seconds) * 1e6);
    limit.tv_sec = static_cast<time_t>(micros / 1e6);
    limit.tv_nsec = static_cast<long>(micros - static_cast<double>(limit.tv_sec) * 1e6) * 1000;
    timeout = &limit;
  }
  pollfd wake{counter, POLLIN, 0};
  const int ready = ppoll(&wake, counter >= 0 ? 1 : 0, timeout, nullptr);
  if (counter >= 0) DrainWakeUps(counter);
  return ready != 0;
}

}  // namespace

RunLoopTimer::RunLoopTimer(double fireDate, double interval, Callback callback)
    : mFireDate(std::isnan(fireDate) ? -HUGE_VAL : fireDate), mInterval(interval), mCallback(std::move(callback)) {
  ++gLiveTimers;
}

RunLoopTimer::~RunLoopTimer() { --gLiveTimers; }

void RunLoopTimer::Invalidate() {
  mValid = false;
  // The run loop's reference may be the last: nothing of this timer is touched after.
  if (RunLoop* loop = mLoop) loop->LetGo(*this);
}

RunLoop::RunLoop() { gWakeCounter.store(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)); }

RunLoop& RunLoop::Main() {
  static RunLoop loop;
  return loop;
}

double RunLoop::Now() const { return mClockTakenOver ? mHeldNow : RealSeconds(); }

void RunLoop::AddTimer(const std::shared_ptr<RunLoopTimer>& timer, const RunLoopMode& mode) {
  if (!timer || !timer->mValid || (timer->mLoop != nullptr && timer->mLoop != this)) return;
  for (const RunLoopMode& m : Expand(mode)) {
    if (timer->mLoop == nullptr) {
      timer->mLoop = this;
      timer->mOrder = mNextOrder++;
      ++mHeldTimers;
    }
    if (mSchedules[m].insert({timer->mFireDate, timer->mOrder, timer}).second) ++timer->mModes;
  }
}

void RunLoop::RemoveTimer(const std::shared_ptr<RunLoopTimer>& timer, const RunLoopMode& mode) {
  if (!timer || timer->mLoop != this) return;
  // The caller's reference may not own the timer: the run loop's own is kept until the end.
  std::shared_ptr<RunLoopTimer> held;
  for (const RunLoopMode& m : Expand(mode)) {
    const auto schedule = mSchedules.find(m);
    if (schedule == mSchedules.end()) continue;
    const auto slot = schedule->second.find(std::make_pair(timer->mFireDate, timer->mOrder));
    if (slot == schedule->second.end()) continue;
    held = slot->timer;
    schedule->second.erase(slot);
    --timer->mModes;
  }
  // In no mode any more: let it go now.
  if (timer->mModes == 0) {
    timer->mLoop = nullptr;
    --mHeldTimers;
  }
}

void RunLoop::AddObserver(const std::shared_ptr<RunLoopObserver>& observer, const RunLoopMode& mode) {
  Add(mObservers, observer, mode);
}
void RunLoop::RemoveObserver(const std::shared_ptr<RunLoopObserver>& observer, const RunLoopMode& mode) {
  Remove(mObservers, observer, mode);
}

const RunLoop::Schedule* RunLoop::ScheduleOf(const RunLoopMode& mode) const {
  const auto found = mSchedules.find(mode);
  return found == mSchedules.end() ? nullptr : &found->second;
}

void RunLoop::Reschedule(RunLoopTimer& timer, double fireDate) {
  for (auto& [mode, schedule] : mSchedules) {
    const auto slot = schedule.find(std::make_pair(timer.mFireDate, timer.mOrder));
    if (slot == schedule.end()) continue;
    auto moved = schedule.extract(slot);
    moved.value().fireDate = fireDate;
    schedule.insert(std::move(moved));
  }
  timer.mFireDate = fireDate;
}

void RunLoop::LetGo(RunLoopTimer& timer) {
  if (timer.mLoop != this) return;
  std::shared_ptr<RunLoopTimer> held;
  for (auto& [mode, schedule] : mSchedules) {
    const auto slot = schedule.find(std::make_pair(timer.mFireDate, timer.mOrder));
    if (slot == schedule.end()) continue;
    held = slot->timer;
    schedule.erase(slot);
  }
  timer.mLoop = nullptr;
  timer.mModes = 0;
  --mHeldTimers;
}

int RunLoop::FireTimers(const RunLoopMode& mode, double until) {
  int fired = 0;
  // Each round looks afresh, as a callback may change the timers.
  for (;;) {
    const Schedule* schedule = ScheduleOf(mode);
    if (schedule == nullptr || schedule->empty() || schedule->begin()->fireDate > until) break;
    const std::shared_ptr<RunLoopTimer> timer = schedule->begin()->timer;
    if (mClockTakenOver) mHeldNow = std::max(mHeldNow, timer->mFireDate);
    const double now = Now();
    // The timer's next date is settled before its callback runs, so that the callback (or a pass
    // it runs) never fires it twice, and may schedule or invalidate it.
    // A behind timer skips to the first date of its schedule after now; a date that rounding put
    // a hair from now counts as now, so that one instant never fires it twice.
    if (timer->mInterval > 0) {
      const double slack = timer->mInterval * 1e-6;
      double next = timer->mFireDate + timer->mInterval;
      if (next <= now + slack) next += (std::floor((now + slack - next) / timer->mInterval) + 1) * timer->mInterval;
      // A date long past has no schedule to keep to: one interval from now; an endless interval
      // never comes round again.
      if (std::isnan(next)) next = std::isinf(timer->mInterval) ? HUGE_VAL : now + timer->mInterval;
      Reschedule(*timer, next);
    } else {
      timer->mValid = false;
      LetGo(*timer);
    }
    ++fired;
    if (timer->mCallback) timer->mCallback(*timer);
  }
  return fired;
}

void RunLoop::Notify(CFRunLoopActivity activity, const RunLoopMode& mode) {
  std::vector<std::shared_ptr<RunLoopObserver>> hearing;
  for (const auto& entry : mObservers)
    if (entry.item->mValid && (entry.item->mActivities & activity) && entry.modes.count(mode)) hearing.push_back(entry.item);
  for (const auto& observer : hearing) {
    // One removed or invalidated by an earlier callback of this round no longer hears.
    const auto it = std::find_if(mObservers.begin(), mObservers.end(), [&](const auto& e) { return e.item == observer; });
    if (!observer->mValid || it == mObservers.end() || it->modes.count(mode) == 0) continue;
    if (!observer->mRepeats) observer->mValid = false;
    if (observer->mCallback) observer->mCallback(*observer, activity);
  }
}

void RunLoop::DropUnusedObservers() {
  auto unused = [](const auto& entry) { return !entry.item->IsValid() || entry.modes.empty(); };
  mObservers.erase(std::remove_if(mObservers.begin(), mObservers.end(), unused), mObservers.end());
}

int RunLoop::RunOnce(const RunLoopMode& mode) {
  Notify(kCFRunLoopBeforeTimers, mode);
  const int fired = FireTimers(mode, Now());
  Notify(kCFRunLoopBeforeWaiting, mode);
  DropUnusedObservers();
  return fired;
}

void RunLoop::Wait(const RunLoopMode& mode) {
  ++gWaitsBegun;
  const int counter = gWakeCounter.load();
  const Schedule* schedule = ScheduleOf(mode);
  // A timer whose date is infinitely far never falls due (nor do those after it): there is no
  // date to wait for, and a held clock must not move there.
  std::optional<double> nextDate;
  if (schedule != nullptr && !schedule->empty() && schedule->begin()->fireDate < HUGE_VAL)
    nextDate = schedule->begin()->fireDate;
  if (counter < 0) {
    WaitForWakeUp(counter, nextDate ? std::min(kUnwakeableWait, *nextDate - Now()) : kUnwakeableWait);
  } else if (!mClockTakenOver) {
    WaitForWakeUp(counter, nextDate ? std::optional<double>(*nextDate - Now()) : std::nullopt);
  } else if (nextDate) {
    // The test's clock: a wake-up already there ends the wait; else the time passes at once.
    if (!WaitForWakeUp(counter, 0.0)) mHeldNow = std::max(mHeldNow, *nextDate);
  } else {
    WaitForWakeUp(counter, std::nullopt);
  }
}

void RunLoop::WakeUp() {
  const int counter = gWakeCounter.load();
  if (counter < 0) return;
  // A signal handler must leave errno as it found it.
  const int savedErrno = errno;
  const std::uint64_t one = 1;
  if (write(counter, &one, sizeof one) < 0) {
    // The counter is full (EAGAIN): the wait is woken already.
  }
  errno = savedErrno;
}

struct RunLoopAccess {
  static RunLoop& Loop() { return RunLoop::Main(); }
  static void TakeOver(RunLoop& loop) {
    if (loop.mClockTakenOver) return;
    loop.mHeldNow = loop.Now();
    loop.mClockTakenOver = true;
  }
  static int Advance(RunLoop& loop, double seconds, const RunLoopMode& mode) {
    TakeOver(loop);
    const double until = loop.mHeldNow + std::max(0.0, seconds);
    const int fired = loop.FireTimers(mode, until);
    loop.mHeldNow = until;
    loop.DropUnusedObservers();
    return fired;
  }
  static int Observers(const RunLoop& loop) {
    return static_cast<int>(std::count_if(loop.mObservers.begin(), loop.mObservers.end(), [](const auto& e) {
      return e.item->IsValid() && !e.modes.empty();
    }));
  }
  static int Pending(const RunLoop& loop) { return loop.mHeldTimers; }
  static void Reset(RunLoop& loop) {
    for (const auto& [mode, schedule] : loop.mSchedules)
      for (const RunLoop::TimerSlot& slot : schedule) {
        slot.timer->mLoop = nullptr;
        slot.timer->mModes = 0;
      }
    loop.mSchedules.clear();
    loop.mHeldTimers = 0;
    loop.mObservers.clear();
    loop.mClockTakenOver = false;
    loop.mHeldNow = 0;
    if (const int counter = gWakeCounter.load(); counter >= 0) DrainWakeUps(counter);
  }
};

namespace testing {

void TakeOverRunLoopClock() { RunLoopAccess::TakeOver(RunLoopAccess::Loop()); }
int AdvanceRunLoopClock(double seconds, const RunLoopMode& mode) {
  return RunLoopAccess::Advance(RunLoopAccess::Loop(), seconds, mode);
}
int PendingTimers() { return RunLoopAccess::Pending(RunLoopAccess::Loop()); }
int LiveRunLoopTimers() { return gLiveTimers.load(); }
int RunLoopObservers() { return RunLoopAccess::Observers(RunLoopAccess::Loop()); }
long RunLoopWaitsBegun() { return gWaitsBegun.load(); }
void ResetTimers() { RunLoopAccess::Reset(RunLoopAccess::Loop()); }

}  // namespace testing

}  // namespace os
