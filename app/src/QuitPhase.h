#pragma once
// What the main thread is doing, in the host's long phases, for what a quit request reports: the
// phase the request came in, and the phase a shutdown that does not end is stuck in. Read from a
// signal handler and from the quit watchdog's thread, so phases are static constants and only
// their addresses change hands.

namespace fennick {

struct QuitPhase {
  // "the boot script bootstrap.lua", as a reader of the report knows it.
  const char* label;
  // Whether scripts run in it, so that a quit request interrupts them.
  bool runsLua;
};

inline constexpr QuitPhase kStartUpPhase{"start-up", false};
inline constexpr QuitPhase kBootScriptPhase{"the boot script bootstrap.lua", true};
inline constexpr QuitPhase kExternalInitPhase{"the boot script externalinit.lua", true};
// The event loop's own work: timers, posted work, page scripts, and the Lua callbacks they make.
inline constexpr QuitPhase kEventLoopPhase{"the event loop", false};
inline constexpr QuitPhase kIdleHookPhase{"the idle hook fennick_DoIdleLoop", true};
inline constexpr QuitPhase kShutdownHookPhase{"the shutdown hook fennick_OnShutdown", true};
inline constexpr QuitPhase kStateClosePhase{"the close of the Lua state", false};
// After the state closed: the web engine stops, the frameworks end.
inline constexpr QuitPhase kEndPhase{"the end of the program", false};

// Makes phase the current one; returns the one it replaces. Main thread.
const QuitPhase& SetQuitPhase(const QuitPhase& phase);

// The phase for the life of the scope, and the one before it again afterwards.
class QuitPhaseScope {
 public:
  explicit QuitPhaseScope(const QuitPhase& phase) : mOuter(SetQuitPhase(phase)) {}
  ~QuitPhaseScope() { SetQuitPhase(mOuter); }
  QuitPhaseScope(const QuitPhaseScope&) = delete;
  QuitPhaseScope& operator=(const QuitPhaseScope&) = delete;

 private:
  const QuitPhase& mOuter;
};

// Safe in a signal handler and on any thread:
// the current phase;
const QuitPhase& CurrentQuitPhase();
// how many times the phase has changed, which tells whether the main thread moved on between two
// moments;
unsigned QuitPhaseChanges();
// whether Lua runs on the main thread in the phase now (in the event loop: whether a Lua callback
// runs);
bool LuaRunsIn(const QuitPhase& phase);
// the phase as a report names it: its label, or "a Lua callback of the event loop"; waiting names
// the event loop's native work as what a quit waits for.
const char* DescribeQuitPhase(const QuitPhase& phase, bool lua, bool waiting);

}  // namespace fennick
