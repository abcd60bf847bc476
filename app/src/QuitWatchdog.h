#pragma once
// The program's guard against a shutdown that never comes. Native code that does not return (a page
// script inside one long built-in call, a blocking call in a C library) would otherwise hold the
// program forever: kQuitGrace after a request, a timer's signal (SIGALRM) says on standard error
// what the main thread is still doing and ends the process with the status the request's signal
// gives (128 + its number). A timer, not a thread of its own: it adds nothing to the program's
// start, and nothing has to wait for it at the end.
//
// A further request ends the process at once in the same way when the main thread has not moved
// on since the request before it (it is held by native code). When it has moved on to a phase that
// runs Lua (a shutdown hook that loops), the request interrupts that Lua instead, and the main
// thread gets kQuitGrace again to finish.
#include <chrono>

namespace fennick {

constexpr std::chrono::seconds kQuitGrace{3};

// Makes the timer and handles its signal for its life; then the timer goes, no time-out ends the
// process any more, and the handler it replaced is put back.
class QuitWatchdog {
 public:
  QuitWatchdog();
  ~QuitWatchdog();
  QuitWatchdog(const QuitWatchdog&) = delete;
  QuitWatchdog& operator=(const QuitWatchdog&) = delete;
};

// From the quit signal's handler, on the main thread, once for each request, with QuitPhaseChanges()
// and whether Lua runs in the current phase as the handler found them: starts the grace, or ends
// the process at once. Nothing without a QuitWatchdog.
void WatchQuitRequest(int signal, unsigned phaseChanges, bool lua);

}  // namespace fennick
