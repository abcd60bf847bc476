#include "zellua/binding/Protected.h"

#include <cstdio>
#include <exception>

namespace zellua::binding::detail {

namespace {

// RunCatching's body, inlined into the closure that runs every registered function.
inline int Catching(lua_State* L, lua_CFunction body, char (&message)[kMessageCapacity]) {
  try {
    return body(L);
  } catch (void*) {
    // Lua's own error (Lua built as C++ throws a pointer to its jump record): its value is on
    // the stack already and reaches the script's handler as it was raised.
    throw;
  } catch (const std::exception& e) {
    std::snprintf(message, kMessageCapacity, "%s", e.what());
  } catch (...) {
    std::snprintf(message, kMessageCapacity, "unknown C++ exception");
  }
  return -1;
}

}  // namespace

int RunCatching(lua_State* L, lua_CFunction body, char (&message)[kMessageCapacity]) {
  return Catching(L, body, message);
}

int ProtectedUpvalue(lua_State* L) {
  const auto body = *static_cast<lua_CFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
  char message[kMessageCapacity];
  const int results = Catching(L, body, message);
  if (results < 0) {
    lua_pushstring(L, message);
    return lua_error(L);
  }
  return results;
}

}  // namespace zellua::binding::detail

namespace zellua::binding {

void PushProtectedFunction(lua_State* L, lua_CFunction body, int upvalues) {
  *static_cast<lua_CFunction*>(lua_newuserdata(L, sizeof(lua_CFunction))) = body;
  if (upvalues > 0) lua_insert(L, -1 - upvalues);
  lua_pushcclosure(L, detail::ProtectedUpvalue, 1 + upvalues);
}

}  // namespace zellua::binding
