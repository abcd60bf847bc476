/*
 * Keeps script functions bound by name. ReadBinding checks for a string name at argument 2 and a
 * function at argument 3, and Bind stores the pair, replacing any earlier function of that name,
 * then returns the name.
 */
#include "zellua/utility/LuaBindery.h"

extern "C" {
#include <lauxlib.h>
}

#include "zellua/binding/Text.h"

namespace zellua::utility {

LuaBindery::LuaBindery(lua_State* L) : mLuaState(L != nullptr ? binding::MainState(L) : nullptr) {}

const binding::LuaRef* LuaBindery::BoundFunction(const std::string& name) const {
  const auto found = mBoundFunctions.find(name);
  // This is also null when the entry's state is no longer open.
  return found != mBoundFunctions.end() && found->second.IsValid() ? &found->second : nullptr;
}

LuaBindery::Binding LuaBindery::ReadBinding(lua_State* L) {
  luaL_checkstring(L, 2);
  luaL_checktype(L, 3, LUA_TFUNCTION);
  return {binding::CheckString(L, 2), binding::LuaRef(L, 3)};
}

int LuaBindery::Bind(lua_State* L, Binding binding) {
  // Replacing the entry releases the function bound under the name before.
  mBoundFunctions[std::move(binding.name)] = std::move(binding.function);
  lua_pushvalue(L, 2);
  return 1;
}

}  // namespace zellua::utility
