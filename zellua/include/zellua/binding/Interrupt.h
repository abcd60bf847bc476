#pragma once
// Stopping the Lua code that runs on a state from outside (a quit request), the way the standalone
// interpreter stops a script on SIGINT: a debug hook set on the state raises an error at the next
// instruction, call or return. The hook stays set until the host ends the interruption, so a
// script that catches the error (pcall, xpcall) cannot run on: every instruction it runs raises
// again, and the error reaches the host's protected call. The error is raised as Lua raises a
// memory error, which runs no message handler (Lua would run an xpcall handler with hooks off,
// out of the hook's reach); a script that catches it sees "not enough memory". Coroutines made
// while the hook is set inherit it; one already running when it is set is not reached (it has a
// hook of its own), nor are finalisers, which Lua runs with hooks off.
//
// While an interruption is in force, a failed protected call (ProtectedCall.h) is the
// interruption's doing and is not reported as a script fault: the host reports the quit itself.
extern "C" {
#include <lua.h>
}

namespace zellua::binding {

// Sets the interrupting hook on L. reason (static text, such as "quit requested (SIGTERM)") is
// carried by the error it raises. Safe in a signal handler that runs on the thread that runs L.
void InterruptLua(lua_State* L, const char* reason);

// Whether an interruption is in force (set and not yet ended). Any thread may ask.
bool LuaInterrupted();

// Takes the hook off L (null: no state) and ends the interruption, so that what runs next runs
// until a further interruption. Returns whether the hook raised its error since it was set.
// Called on L's thread, with the signals that interrupt it blocked.
bool EndLuaInterruption(lua_State* L);

}  // namespace zellua::binding
