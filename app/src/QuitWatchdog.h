#pragma once
// The program's guard against a shutdown that never comes: a thread of its own, started with the
// program, that hears of every quit request and gives the main thread kQuitGrace to finish the
// shutdown. Native code that does not return (a page script inside one long built-in call, a
// blocking call in a C library) would otherwise hold the program forever: when the time is up,
// the watchdog says on standard error what the main thread is still doing and ends the process
// with the status the signal gives (128 + its number).
//
// A further request ends the process at once in the same way when the main thread has not moved
// on since the request before it (it is held by native code). When it has moved on to a phase that
// runs Lua (a shutdown hook that loops), the request interrupts that Lua instead, and the main
// thread gets kQuitGrace again to finish.
#include <atomic>
#include <chrono>
#include <thread>

namespace fennick {

constexpr std::chrono::seconds kQuitGrace{3};

// What the signal handler writes to the watchdog's pipe for each request, in one write. A record
// with signal 0 stops the watchdog.
struct QuitRecord {
  int signal;
  // QuitPhaseChanges() and LuaRunsIn() of the current phase when the request came.
  unsigned phaseChanges;
  bool lua;
};

class QuitWatchdog {
 public:
  // Reads records from the pipe's reading end (which it closes at the end); finished says that the
  // main thread is done, and that a time-out no longer ends the process. The thread is started
  // with the calling thread's signal mask.
  QuitWatchdog(int pipe, const std::atomic<bool>& finished);
  // Waits for the thread, which the stop record ends.
  ~QuitWatchdog();
  QuitWatchdog(const QuitWatchdog&) = delete;
  QuitWatchdog& operator=(const QuitWatchdog&) = delete;

 private:
  void Run();
  // Ends the process for the request's signal, unless the main thread is done.
  void End(int signal, bool again) const;

  const int mPipe;
  const std::atomic<bool>& mFinished;
  std::thread mThread;
};

}  // namespace fennick
