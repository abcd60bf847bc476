/*
 * Pushes a native function kept in the registry under a light-userdata key. It is looked up first,
 * and only on a miss is it stored inside lua_cpcall, so a failure while storing returns false
 * instead of raising into the caller.
 */
#include "CachedFunction.h"

namespace zellua::binding::detail {

namespace {

struct Making {
  const void* key;
  lua_CFunction function;
};

int MakeCached(lua_State* L) {
  const auto* making = static_cast<const Making*>(lua_touserdata(L, 1));
  lua_pushlightuserdata(L, const_cast<void*>(making->key));
  lua_pushcfunction(L, making->function);
  lua_rawset(L, LUA_REGISTRYINDEX);
  return 0;
}

}  // namespace

bool PushCachedFunction(lua_State* L, const void* key, lua_CFunction function) {
  lua_pushlightuserdata(L, const_cast<void*>(key));
  lua_rawget(L, LUA_REGISTRYINDEX);
  // Any other value under the key, nil or a different function, counts as a miss and is
  // overwritten.
  if (lua_tocfunction(L, -1) == function) return true;
  lua_pop(L, 1);
  Making making{key, function};
  if (lua_cpcall(L, MakeCached, &making) != 0) {
    lua_pop(L, 1);
    return false;
  }
  lua_pushlightuserdata(L, const_cast<void*>(key));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_tocfunction(L, -1) == function) return true;
  lua_pop(L, 1);
  return false;
}

}  // namespace zellua::binding::detail
