#pragma once
// The main thread's run loop: timers and observers registered by mode, the clock they run on, and
// the wait between passes. The application's event loop makes one pass of it in the default mode
// on every turn, so timers fire once their time has come and observers hear of each pass, and
// between turns it waits until the next timer falls due or something wakes it. The clock follows
// real time; a test takes it over (os::testing::TakeOverRunLoopClock) and moves it by hand.
//
// Each mode keeps its timers in the order they fall due, so adding, removing and firing a timer
// costs the logarithm of the number of timers; a timer the run loop lets go of (removed from its
// last mode, invalidated, or a one-shot timer that fired) leaves it at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace os {

// Modes by name. The common modes stand for the default and the event-tracking mode together:
// what is added to or removed from them is added to or removed from each.
using RunLoopMode = std::string;
inline const RunLoopMode kCFRunLoopDefaultMode = "kCFRunLoopDefaultMode";
inline const RunLoopMode NSEventTrackingRunLoopMode = "NSEventTrackingRunLoopMode";
inline const RunLoopMode kCFRunLoopCommonModes = "kCFRunLoopCommonModes";

// The moments of a pass that observers hear of.
using CFRunLoopActivity = unsigned;
constexpr CFRunLoopActivity kCFRunLoopBeforeTimers = 1u << 1;
constexpr CFRunLoopActivity kCFRunLoopBeforeWaiting = 1u << 5;

class RunLoop;

// A timer: its callback runs once the fire date has come, and again every interval when the
// interval is above 0. A timer that fell behind by several intervals fires once and then keeps to
// its schedule. A one-shot timer is invalid once it has fired; an invalid timer never fires again.
// A fire date that is not a number counts as long past.
class RunLoopTimer {
 public:
  using Callback = std::function<void(RunLoopTimer& timer)>;

  RunLoopTimer(double fireDate, double interval, Callback callback);
  virtual ~RunLoopTimer();
  RunLoopTimer(const RunLoopTimer&) = delete;
  RunLoopTimer& operator=(const RunLoopTimer&) = delete;

  double NextFireDate() const { return mFireDate; }
  bool IsValid() const { return mValid; }
  // Stops the timer for good; the run loop lets it go at once, so this may be the timer's end
  // when nothing else holds it.
  void Invalidate();

 private:
  friend class RunLoop;
  friend struct RunLoopAccess;
  double mFireDate;
  double mInterval;
  Callback mCallback;
  bool mValid = true;
  // While a run loop holds the timer: that loop, the order in which the timer came into it (its
  // place among timers due at the same time) and how many of its modes hold it.
  RunLoop* mLoop = nullptr;
  std::uint64_t mOrder = 0;
  int mModes = 0;
};

// An observer: its callback runs at each moment of a pass that is among its activities; one that
// does not repeat runs once and is then invalid.
class RunLoopObserver {
 public:
  using Callback = std::function<void(RunLoopObserver& observer, CFRunLoopActivity activity)>;

  RunLoopObserver(CFRunLoopActivity activities, bool repeats, Callback callback)
      : mActivities(activities), mRepeats(repeats), mCallback(std::move(callback)) {}
  RunLoopObserver(const RunLoopObserver&) = delete;
  RunLoopObserver& operator=(const RunLoopObserver&) = delete;

  bool IsValid() const { return mValid; }
  void Invalidate() { mValid = false; }

 private:
  friend class RunLoop;
  CFRunLoopActivity mActivities;
  bool mRepeats;
  Callback mCallback;
  bool mValid = true;
};

class RunLoop {
 public:
  // The main thread's run loop, which the application's event loop runs.
  static RunLoop& Main();

  // Seconds on the run loop's clock.
  double Now() const;

  // The run loop holds what is added to it while it is in at least one mode. Adding what is
  // already in the mode, or removing what is not, changes nothing; an invalid timer is not added.
  void AddTimer(const std::shared_ptr<RunLoopTimer>& timer, const RunLoopMode& mode);
  void RemoveTimer(const std::shared_ptr<RunLoopTimer>& timer, const RunLoopMode& mode);
  void AddObserver(const std::shared_ptr<RunLoopObserver>& observer, const RunLoopMode& mode);
  void RemoveObserver(const std::shared_ptr<RunLoopObserver>& observer, const RunLoopMode& mode);

  // One pass in the mode: the observers hear "before timers", every timer of the mode that is
  // due by now fires, in time order (timers due at the same time in the order they came into the
  // run loop), and the observers hear "before waiting". Returns how many timers fired. A callback
  // may add, remove or invalidate anything, and may run a pass of its own.
  int RunOnce(const RunLoopMode& mode);

  // Blocks the calling (main) thread until the mode's next timer falls due or WakeUp is called,
  // whichever comes first; a wake-up that came since the last wait ends the wait at once. With no
  // timer in the mode, or only timers whose date is infinitely far, only a wake-up ends it. While a test holds the clock, waiting for a timer
  // takes no real time: the clock moves on to the timer's fire date at once.
  void Wait(const RunLoopMode& mode);
  // Ends the main run loop's wait under way, or else its next one, at once. Safe on any thread
  // and in a signal handler: it only writes to the wait's event counter.
  static void WakeUp();

 private:
  friend struct RunLoopAccess;
  friend class RunLoopTimer;

  RunLoop();

  // A timer's place in one mode's schedule: its fire date, then the order it came into the run
  // loop. The schedule holds the timer.
  struct TimerSlot {
    double fireDate;
    std::uint64_t order;
    std::shared_ptr<RunLoopTimer> timer;
  };
  struct FallsDueFirst {
    using is_transparent = void;
    bool operator()(const TimerSlot& a, const TimerSlot& b) const { return Key(a) < Key(b); }
    bool operator()(const TimerSlot& a, const std::pair<double, std::uint64_t>& b) const { return Key(a) < b; }
    bool operator()(const std::pair<double, std::uint64_t>& a, const TimerSlot& b) const { return a < Key(b); }
    static std::pair<double, std::uint64_t> Key(const TimerSlot& slot) { return {slot.fireDate, slot.order}; }
  };
  using Schedule = std::set<TimerSlot, FallsDueFirst>;
  struct ObserverEntry {
    std::shared_ptr<RunLoopObserver> item;
    std::set<RunLoopMode> modes;
  };

  // The mode's schedule, null when nothing was ever scheduled in it.
  const Schedule* ScheduleOf(const RunLoopMode& mode) const;
  // Moves the timer to its new fire date in each schedule that holds it.
  void Reschedule(RunLoopTimer& timer, double fireDate);
  // Takes the timer out of every schedule; the last reference the run loop held goes when this
  // returns.
  void LetGo(RunLoopTimer& timer);
  // Fires the timers of the mode that are due by the time, in time order; a taken-over clock
  // stands at each timer's fire date while it fires.
  int FireTimers(const RunLoopMode& mode, double until);
  void Notify(CFRunLoopActivity activity, const RunLoopMode& mode);
  void DropUnusedObservers();

  std::map<RunLoopMode, Schedule> mSchedules;
  std::uint64_t mNextOrder = 0;
  int mHeldTimers = 0;
  std::vector<ObserverEntry> mObservers;
  bool mClockTakenOver = false;
  double mHeldNow = 0;
};

}  // namespace os
