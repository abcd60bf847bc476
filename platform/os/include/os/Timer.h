#pragma once
// Timers that send an action to a target, scheduled on the main run loop in its default mode.
#include <memory>
#include <string>

#include "os/ActionTarget.h"
#include "os/RunLoop.h"

namespace os {

class Timer : public RunLoopTimer, public std::enable_shared_from_this<Timer> {
 public:
  // Schedules the action after the interval (seconds) from now on the run loop's clock; a
  // repeating timer sends it again every interval. A repeating timer stays repeating whatever
  // interval it is given: one below kMinimumRepeatInterval (zero, negative, NaN, or too small for
  // the clock to move on by) repeats every kMinimumRepeatInterval. A one-shot timer with no
  // positive interval fires on the next pass. The run loop holds the timer until it is
  // invalidated, or has fired once when it does not repeat; the pointer is good until then, and
  // a holder that keeps it longer keeps a weak reference (weak_from_this).
  // userInfo is not kept: no target here reads it.
  static Timer* ScheduledTimer(double interval, ActionTarget* target, const std::string& selector, void* userInfo,
                               bool repeats);

  Timer(double fireDate, double interval, ActionTarget* target, const std::string& selector);

  // Seconds: the shortest interval a repeating timer keeps to.
  static constexpr double kMinimumRepeatInterval = 0.0001;
};

}  // namespace os
