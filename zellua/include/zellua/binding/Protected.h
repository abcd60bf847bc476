#pragma once
// C++ exceptions never cross into Lua. Every function a module registers through OpenModule or
// RegisterFunctions runs through the trampoline below without being marked; a function pushed by
// hand is pushed with PushProtectedFunction, or written as Protected<Body> where a plain
// lua_CFunction is needed. The body runs inside try/catch in a frame of its own; the message is
// copied out, every C++ object of that frame is gone, and only then is the Lua error raised.
// Lua is built as C++ here, so its error is a C++ exception that unwinds the frames it crosses,
// and the trampoline lets it pass untouched. Raising outside the catch block and over no live C++
// object, and a body that checks its Lua arguments before it creates C++ objects, are kept as
// defence in depth: neither relies on that unwinding.
#include <cstddef>

extern "C" {
#include <lua.h>
}

namespace zellua::binding {

namespace detail {

constexpr std::size_t kMessageCapacity = 512;

// Runs the body; on an exception writes its text into message and returns -1.
int RunCatching(lua_State* L, lua_CFunction body, char (&message)[kMessageCapacity]);

// The body of a closure made by PushProtectedFunction: runs the function kept in its upvalue.
int ProtectedUpvalue(lua_State* L);

}  // namespace detail

template <lua_CFunction Body>
int Protected(lua_State* L) {
  char message[detail::kMessageCapacity];
  const int results = detail::RunCatching(L, Body, message);
  if (results < 0) {
    lua_pushstring(L, message);
    return lua_error(L);
  }
  return results;
}

// Pushes a closure that runs body through the trampoline. The top `upvalues` values of the stack
// go into the closure (they are popped), where body finds them at ProtectedUpvalueIndex(1..n).
void PushProtectedFunction(lua_State* L, lua_CFunction body, int upvalues = 0);

// The pseudo-index of the i-th value given to PushProtectedFunction, for its body (the trampoline
// keeps the body itself in the closure's first upvalue).
constexpr int ProtectedUpvalueIndex(int i) { return lua_upvalueindex(i + 1); }

}  // namespace zellua::binding
