#pragma once
// Values going to Lua that the scripts build themselves: points, rectangles, colours, matrices
// and event tables come from global constructor functions the scripts define
// (zellua_CreateNewRGBA, zellua_CreateNewZELUIMouseEvent, ...).
#include <utility>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zellua/binding/CallSite.h"
#include "zellua/binding/ProtectedCall.h"

namespace zellua::binding {

// Calls the global constructor of the name with the values pushValues(L) pushes (it returns their
// count; room is made for LUA_MINSTACK of them) and leaves exactly one value: the constructor's
// result, or its error value when the call fails (a constructor the script does not define
// included), which then stands in the value's place; the failure is reported, naming the
// constructor. Returns 1. Runs in a Lua call already (a bound function, or the protected call of a
// native entry): reading the global may raise there.
template <class PushValues>
int CallGlobalConstructor(lua_State* L, const char* name, PushValues&& pushValues) {
  luaL_checkstack(L, LUA_MINSTACK + 1, name);
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  const int count = std::forward<PushValues>(pushValues)(L);
  ReportingPCall(L, count, 1, CallSite{"the constructor", nullptr, nullptr, name});
  return 1;
}

}  // namespace zellua::binding
