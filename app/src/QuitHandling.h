#pragma once
// A quit request (SIGINT, SIGTERM) is honoured from the start of main to the end of the shutdown.
//
// The handler runs on the main thread (a request that lands on another thread is sent on to it):
// it records the request, interrupts the Lua that runs (zellua/binding/Interrupt.h), wakes `sleep`
// (QuitPendingDescriptor) and tells the quit watchdog (QuitWatchdog.h); then it passes the request
// on to the handler it replaced, if that was a function. The host then ends what it is doing:
// start-up skips what is left of it, the event loop ends, and the shutdown takes the request up
// (TakeUpQuitRequests) before the shutdown hook runs, so that only a further request interrupts
// the hook. Without a QuitHandling (the test hosts) no request is ever recorded.
#include "QuitWatchdog.h"

struct lua_State;

namespace fennick {

// Handles SIGINT and SIGTERM and runs the quit watchdog for its life: made first thing in main,
// gone once the program's run is over; the handlers it replaced are put back then.
class QuitHandling {
 public:
  QuitHandling();
  ~QuitHandling();
  QuitHandling(const QuitHandling&) = delete;
  QuitHandling& operator=(const QuitHandling&) = delete;

 private:
  QuitWatchdog mWatchdog;
};

// Whether a quit was requested: the program is ending.
bool QuitRequested();

// The state whose running Lua a request interrupts (null: none, before the state closes). Main
// thread.
void SetInterruptibleLuaState(lua_State* L);

// On the main thread: takes up the requests that came since the last call, if any. The
// interruption ends (what runs next runs until a further request, and `sleep` sleeps again), and
// the quit is reported once (on standard error and in the trace log), with the phase it came in.
void TakeUpQuitRequests();

// Readable while a request has not been taken up (-1 without a QuitHandling), for waits that a
// request ends at once.
int QuitPendingDescriptor();

// "SIGINT" or "SIGTERM", for reports; safe in a signal handler.
const char* QuitSignalName(int signal);

}  // namespace fennick
