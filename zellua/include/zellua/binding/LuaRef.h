#pragma once
// A Lua value kept by native code: a registry reference together with a token that says whether
// its state is still open. The host marks the state closed before lua_close; a reference released,
// pushed or called after that does nothing. Native code keeps Lua values only this way: no holder
// takes registry references of its own.
//
// Coroutines share their state's registry but have stacks of their own, which go when the
// coroutine is collected. So a reference taken on a coroutine belongs to the state's main thread,
// which lives as long as the state. The main thread is known once the binding library has seen
// it (zellua::InitLua, which the host calls at start-up, or any reference taken on it).
#include <memory>
#include <optional>
#include <utility>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zellua/binding/CallSite.h"
#include "zellua/binding/ProtectedCall.h"

namespace zellua::binding {

// Marks the state closed for every reference to it, and reports the repeats of the errors its
// calls dropped; called right before lua_close.
void MarkStateClosed(lua_State* L);

// Whether the state (L or the state of the coroutine L) was marked closed: lua_close is then
// running the finalisers of its userdata. Lua 5.1 picks the userdata to finalise once, when the
// close begins, so one made by a finaliser then would never get its __gc and what it holds would
// never be released: the kit's pushes of userdata whose type has a finaliser refuse with a Lua
// error while the state is closing, and a reference taken then is closed from the start.
bool IsStateClosing(lua_State* L);

// The main thread of L's state (L itself when L is the main thread, or when the main thread has
// not been seen yet).
lua_State* MainState(lua_State* L);

// Says whether a state is still open, for native objects that keep a state to push values on
// later (never a raw registry reference): taken while the state is open, false once it is marked
// closed.
class StateToken {
 public:
  StateToken() = default;
  explicit StateToken(lua_State* L);
  bool IsOpen() const { return mOpen && *mOpen; }

 private:
  std::shared_ptr<const bool> mOpen;
};

class LuaRef {
 public:
  LuaRef() = default;
  // References the value at index (which stays on the stack).
  LuaRef(lua_State* L, int index);
  // Takes over a registry reference that the caller made, to be released like any other; a
  // reference that names no value (below 1) gives an empty LuaRef.
  static LuaRef Adopt(lua_State* L, int reference);
  ~LuaRef() { Release(); }
  LuaRef(LuaRef&& other) noexcept;
  LuaRef& operator=(LuaRef&& other) noexcept;
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;

  // Whether it refers to a value of a state that is still open.
  bool IsValid() const;
  lua_State* State() const { return mState; }
  // The registry reference (LUA_NOREF when empty).
  int Id() const { return mRef; }
  // Pushes the value; pushes nothing and returns false when the reference is not valid.
  bool Push() const;
  // Pushes the value on another thread of the same state (a coroutine that is running).
  bool PushOn(lua_State* thread) const;
  void Release();

  // Calls the referenced function on the state's main thread, with the arguments pushArgs(L)
  // pushes (it returns how many; past LUA_MINSTACK - 2 it makes room itself), inside one protected
  // call (ProtectedCall.h): an error anywhere is reported from the site and gives a failed
  // outcome, and the stack is left as it was. With results, read(L) runs inside the same call
  // with exactly that many results on top, to read or convert them (an error there fails the
  // call too). The reference itself is not used once the function is called, so a callback may
  // release whatever holds it.
  template <class PushArgs, class Read>
  Outcome Call(const CallSite& site, PushArgs&& pushArgs, int results, Read&& read) const {
    if (!IsValid()) return {};
    const int ref = mRef;
    return RunProtected(mState, site, [ref, &pushArgs, results, &read](lua_State* L) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
      const int arguments = pushArgs(L);
      lua_call(L, arguments, results);
      read(L);
    });
  }
  template <class PushArgs>
  Outcome Call(const CallSite& site, PushArgs&& pushArgs) const {
    return Call(site, std::forward<PushArgs>(pushArgs), 0, [](lua_State*) {});
  }
  Outcome Call(const CallSite& site) const {
    return Call(site, [](lua_State*) { return 0; });
  }

  // The result rules of hooks and handlers, each answering for a call with the arguments
  // pushArgs(L) pushes:
  //  - Call above: no result;
  //  - CallForTrue: whether the one result is the boolean true; a failed call says no, and so
  //    does one that never ran;
  //  - CallForTruth: the Lua truth of the one result; for a failed call the truth of its error
  //    value, which stands in the result's place (a message is true, error(false) false); nothing
  //    when nothing was called;
  //  - CallHandled: no result; whether the function was called, so that a failed call counts as
  //    handled too.
  template <class PushArgs>
  bool CallForTrue(const CallSite& site, PushArgs&& pushArgs) const {
    bool isTrue = false;
    const Outcome outcome = Call(site, std::forward<PushArgs>(pushArgs), 1, [&isTrue](lua_State* L) {
      isTrue = lua_isboolean(L, -1) && lua_toboolean(L, -1);
    });
    return outcome.Done() && isTrue;
  }

  template <class PushArgs>
  std::optional<bool> CallForTruth(const CallSite& site, PushArgs&& pushArgs) const {
    bool truth = false;
    const Outcome outcome =
        Call(site, std::forward<PushArgs>(pushArgs), 1, [&truth](lua_State* L) { truth = lua_toboolean(L, -1) != 0; });
    return TruthOf(outcome, truth, outcome.errorTruth);
  }

  template <class PushArgs>
  bool CallHandled(const CallSite& site, PushArgs&& pushArgs) const {
    return Call(site, std::forward<PushArgs>(pushArgs)).Ran();
  }

  // Which values of a table's field CallMethod calls: any (a value that is not a function fails
  // as Lua's call of it does, unless its metatable makes it callable), or only functions
  // (anything else is not called: the outcome is kNotRun).
  enum class MethodValues { kAny, kFunctionsOnly };

  // Calls the function in the field name of the referenced value (a table, usually) with the
  // value as its first argument, then what pushArgs pushes; otherwise as Call. Reading the field
  // happens inside the protected call, so an __index that raises fails the call.
  template <class PushArgs, class Read>
  Outcome CallMethod(const CallSite& site, const char* name, PushArgs&& pushArgs, int results, Read&& read,
                     MethodValues values = MethodValues::kAny) const {
    if (!IsValid()) return {};
    const int ref = mRef;
    bool skipped = false;
    const Outcome outcome =
        RunProtected(mState, site, [ref, name, &pushArgs, results, &read, values, &skipped](lua_State* L) {
          lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
          lua_getfield(L, -1, name);
          if (values == MethodValues::kFunctionsOnly && !lua_isfunction(L, -1)) {
            skipped = true;
            return;
          }
          lua_insert(L, -2);
          const int arguments = pushArgs(L);
          lua_call(L, 1 + arguments, results);
          read(L);
        });
    return skipped ? Outcome{} : outcome;
  }
  template <class PushArgs>
  Outcome CallMethod(const CallSite& site, const char* name, PushArgs&& pushArgs,
                     MethodValues values = MethodValues::kAny) const {
    return CallMethod(site, name, std::forward<PushArgs>(pushArgs), 0, [](lua_State*) {}, values);
  }

 private:
  static std::optional<bool> TruthOf(const Outcome& outcome, bool ran, bool failed) {
    if (outcome.Done()) return ran;
    if (outcome.Failed()) return failed;
    return std::nullopt;
  }

  lua_State* mState = nullptr;
  int mRef = LUA_NOREF;
  std::shared_ptr<const bool> mOpen;
};

// Which values of a global hook are called.
enum class HookValues { kAny, kFunctionsOnly };

// A hook that scripts define as a global and may define, replace or remove at any time. The
// reference holds a native function that reads the global when it is called and calls its value
// with the call's arguments, giving back its results; call it with LuaRef::Call. The read happens
// inside the protected call, so a globals table whose metatable raises on unknown names only
// makes the call fail. A global that is nil is skipped (the call runs and gives no results): a
// script need not define its hooks. With kAny any other value is called (it fails unless its
// metatable makes it callable); with kFunctionsOnly anything but a function is skipped. Empty
// when the stack has no room.
LuaRef GlobalHookRef(lua_State* L, const char* name, HookValues values = HookValues::kAny);

}  // namespace zellua::binding
