#pragma once
// Lua functions filed by operation name, one a name, for native objects whose hooks call what a
// script bound. A derived class calls the function bound under a name through the kit's call
// (BoundFunction, then LuaRef::Call and its kin with a call site), so that all the work on script
// values happens inside one protected call; with none bound, or once the state is closed, its
// native default applies. The bindery keeps the main thread of the state it was made on: a hook
// must never run on a coroutine's stack, which may be suspended or gone when the hook fires.
#include <map>
#include <string>

extern "C" {
#include <lua.h>
}

#include "zellua/binding/LuaRef.h"

namespace zellua::utility {

class LuaBindery {
 public:
  explicit LuaBindery(lua_State* L = nullptr);
  // Releases every function (nothing once the state is closed).
  virtual ~LuaBindery() = default;
  LuaBindery(const LuaBindery&) = delete;
  LuaBindery& operator=(const LuaBindery&) = delete;

  // The function bound under exactly that name while its state is open; null when none is bound
  // (or the state is closed). The reference belongs to the bindery: a call through it may rebind
  // the name or let the bindery go, since the kit's call no longer uses the reference once the
  // function runs, but the caller must not keep the pointer past that call.
  const binding::LuaRef* BoundFunction(const std::string& name) const;

  // The Lua method BindZelOperation(self, name, function) of every derived object, in two steps.
  // ReadBinding checks the name (argument 2) and the function (argument 3), raising the argument
  // error for a non-string name or a non-function, and takes both. Bind then files the function
  // under the name, releasing a function bound under it before, and pushes the name (returns 1).
  // Reading the arguments may allocate, and any allocation may run a finaliser of the script's
  // that lets the object go: a method checks its self, reads the binding, and only then finds its
  // object again to bind into.
  struct Binding {
    std::string name;
    binding::LuaRef function;
  };
  static Binding ReadBinding(lua_State* L);
  int Bind(lua_State* L, Binding binding);

 private:
  lua_State* mLuaState;
  std::map<std::string, binding::LuaRef> mBoundFunctions;
};

}  // namespace zellua::utility
