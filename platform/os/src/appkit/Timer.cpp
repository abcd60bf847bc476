/*
 * Timers that send a selector to a target. The callback casts the fired RunLoopTimer back to
 * Timer. ScheduledTimer clamps the interval, then adds the timer to the main run loop's default
 * mode, which holds the shared reference.
 */
#include "os/Timer.h"

#include <memory>

namespace os {

Timer::Timer(double fireDate, double interval, ActionTarget* target, const std::string& selector)
    : RunLoopTimer(fireDate, interval, [target, selector](RunLoopTimer& timer) {
        if (target != nullptr) target->PerformAction(selector, static_cast<Timer*>(&timer));
      }) {}

Timer* Timer::ScheduledTimer(double interval, ActionTarget* target, const std::string& selector, void*,
                             bool repeats) {
  RunLoop& loop = RunLoop::Main();
  // NaN fails both tests: it counts as no interval.
  if (!(interval > 0.0)) interval = 0.0;
  // A repeating timer with interval 0 or NaN runs every kMinimumRepeatInterval instead.
  if (repeats && !(interval >= kMinimumRepeatInterval)) interval = kMinimumRepeatInterval;
  auto timer = std::make_shared<Timer>(loop.Now() + interval, repeats ? interval : 0.0, target, selector);
  loop.AddTimer(timer, kCFRunLoopDefaultMode);
  // This pointer is valid only while the run loop holds the timer.
  return timer.get();
}

}  // namespace os
