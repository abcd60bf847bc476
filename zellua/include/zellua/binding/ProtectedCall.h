#pragma once
// Every entry from native code into Lua does all its work on script values inside one protected
// call: pushing a function and its arguments, calling it, reading the fields of the tables it was
// given or returned, converting them. A Lua error raised anywhere in that work (by the script's
// function, by a metamethod of a value that is read, or for lack of memory) ends the protected
// call instead of unwinding through native frames that have no Lua call below them; a C++
// exception thrown by the work becomes such an error too. The error is reported (ErrorReport.h)
// with the Lua traceback, and the caller gets the outcome to apply its own rule for a failed
// call. The stack is left as it was found, whatever happens.
//
// The work runs in a C function frame of its own: it sees only the values it pushes itself and the
// arguments handed to it (the top `arguments` values of the caller's stack, which move into the
// call as its indexes 1..n).
#include <type_traits>
#include <utility>

extern "C" {
#include <lua.h>
}

#include "zellua/binding/CallSite.h"

namespace zellua::binding {

struct Outcome {
  enum Status : unsigned char {
    // Nothing ran: the state is closed, the reference empty, no function was there to call, or
    // the stack had no room.
    kNotRun,
    // The work raised; the error was reported.
    kFailed,
    kDone,
  };
  Status status = kNotRun;
  // For a failed call: the Lua truth of its error value. Where a hook's result is read for its
  // truth, the error value stands in the result's place: an error message counts as true,
  // error(false) and error() as false.
  bool errorTruth = false;

  bool Done() const { return status == kDone; }
  bool Failed() const { return status == kFailed; }
  bool Ran() const { return status != kNotRun; }
};

namespace detail {

struct ProtectedWork {
  void (*run)(void* body, lua_State* L);
  void* body;
};

Outcome RunProtectedWork(lua_State* L, const CallSite& site, int arguments, ProtectedWork& work);

}  // namespace detail

// Runs body(L) inside one protected call on L (see above); the top `arguments` values of L move
// into the call.
template <class Body>
Outcome RunProtected(lua_State* L, const CallSite& site, int arguments, Body&& body) {
  detail::ProtectedWork work{[](void* b, lua_State* S) { (*static_cast<std::remove_reference_t<Body>*>(b))(S); },
                             const_cast<void*>(static_cast<const void*>(&body))};
  return detail::RunProtectedWork(L, site, arguments, work);
}

template <class Body>
Outcome RunProtected(lua_State* L, const CallSite& site, Body&& body) {
  return RunProtected(L, site, 0, std::forward<Body>(body));
}

// For native code whose rule is a plain lua_pcall (no message handler) of the function below the
// top `arguments` values, going on with its outcome: the same call, giving the same status and
// leaving the same values (the results, or the error value alone), whose failure is also reported
// from the site with the Lua traceback.
int ReportingPCall(lua_State* L, int arguments, int results, const CallSite& site);

// How many protected calls (the ones above) run now, for a report of what the thread that runs
// Lua is doing: any thread or signal handler may ask.
int ProtectedCallsRunning();

}  // namespace zellua::binding
