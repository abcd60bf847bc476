#include "zellua/binding/Userdata.h"

#include <new>

#include "zellua/binding/LuaRef.h"

namespace zellua::binding {

namespace {

// The metatable field under which a type with a lifetime keeps its description.
const char kLifetimeKey = 0;

// The lifetime of the userdata at argument 1, whose metatable must carry one (the argument error
// naming what was expected otherwise).
const ObjectLifetime* LifetimeOfSelf(lua_State* L, void*& block) {
  block = lua_touserdata(L, 1);
  const ObjectLifetime* lifetime = nullptr;
  if (block != nullptr && lua_getmetatable(L, 1)) {
    lua_pushlightuserdata(L, const_cast<char*>(&kLifetimeKey));
    lua_rawget(L, -2);
    lifetime = static_cast<const ObjectLifetime*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
  }
  if (lifetime == nullptr) luaL_typerror(L, 1, "userdata with a lifetime");
  return lifetime;
}

int ObjectToString(lua_State* L) {
  void* block = nullptr;
  const ObjectLifetime* lifetime = LifetimeOfSelf(L, block);
  return PushTypeAndAddress(L, lifetime->typeName, lifetime->address != nullptr ? lifetime->address(block) : block);
}

// __gc and __tostring of a type with a lifetime: self must carry the metatable whose name the
// hook keeps. The test is luaL_checkudata's, but with the name the hook keeps as a Lua string: a
// collector runs for every userdata of its type that goes, and making the name again from its
// text each time would hash it and search Lua's strings. Its argument error when the test fails.
template <lua_CFunction Hook>
int OwnHook(lua_State* L) {
  bool own = false;
  if (lua_touserdata(L, 1) != nullptr && lua_getmetatable(L, 1)) {
    lua_pushvalue(L, ProtectedUpvalueIndex(1));
    lua_gettable(L, LUA_REGISTRYINDEX);
    own = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
  }
  if (!own) luaL_checkudata(L, 1, lua_tostring(L, ProtectedUpvalueIndex(1)));
  return Hook(L);
}

}  // namespace

namespace detail {

namespace {

// The refusal of a userdata with a finaliser while the state closes: raises.
int RaiseClosing(lua_State* L, const char* made) {
  return luaL_error(L, "the Lua state is closing: no %s is made", made);
}

// A block of a type with a finaliser, made while the state closes, would never be finalised, and
// what it holds never released: none is made (IsStateClosing). A type without one only borrows.
void RefuseWhileClosing(lua_State* L, const char* metaTableName, lua_CFunction opener) {
  if (!IsStateClosing(L)) return;
  if (opener != nullptr) EnsureModuleOpen(L, metaTableName, opener);
  lua_getfield(L, LUA_REGISTRYINDEX, metaTableName);
  bool finalised = false;
  if (lua_istable(L, -1)) {
    lua_pushliteral(L, "__gc");
    lua_rawget(L, -2);
    finalised = !lua_isnil(L, -1);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (finalised) RaiseClosing(L, metaTableName);
}

}  // namespace

bool HasMetatable(lua_State* L, int index, const char* metaTableName) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
  lua_getfield(L, LUA_REGISTRYINDEX, metaTableName);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

namespace {

// The marker's name as a Lua string, kept in the registry under the address of the marker's text,
// so that a method call's type test finds the marker without hashing its name every time.
void PushMarkerName(lua_State* L, const char* marker) {
  lua_pushlightuserdata(L, const_cast<char*>(marker));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_type(L, -1) == LUA_TSTRING) return;
  lua_pop(L, 1);
  lua_pushstring(L, marker);
  lua_pushlightuserdata(L, const_cast<char*>(marker));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

bool HasMarkedMetatable(lua_State* L, int index, std::size_t size, const char* marker) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != size || !lua_getmetatable(L, index)) return false;
  PushMarkerName(L, marker);
  lua_rawget(L, -2);
  const bool marked = lua_isfunction(L, -1);
  lua_pop(L, 2);
  return marked;
}

void* PushBlock(lua_State* L, std::size_t size, const char* metaTableName, lua_CFunction opener) {
  RefuseWhileClosing(L, metaTableName, opener);
  if (opener != nullptr) EnsureModuleOpen(L, metaTableName, opener);
  void* block = lua_newuserdata(L, size);
  lua_getfield(L, LUA_REGISTRYINDEX, metaTableName);
  lua_setmetatable(L, -2);
  return block;
}

bool PushTypeMetatable(lua_State* L, const UserdataType& type) {
  lua_pushlightuserdata(L, const_cast<UserdataType*>(&type));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return true;
  lua_pop(L, 1);
  lua_getfield(L, LUA_REGISTRYINDEX, type.metaTableName);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_pushnil(L);
    return false;
  }
  lua_pushlightuserdata(L, const_cast<UserdataType*>(&type));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
  return true;
}

bool HasTypeMetatable(lua_State* L, int index, const UserdataType& type) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
  lua_pushlightuserdata(L, const_cast<UserdataType*>(&type));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

void* PushBlock(lua_State* L, std::size_t size, const UserdataType& type, lua_CFunction opener) {
  RefuseWhileClosing(L, type.metaTableName, opener);
  void* block = lua_newuserdata(L, size);
  if (!PushTypeMetatable(L, type) && opener != nullptr) {
    lua_pop(L, 1);
    EnsureModuleOpen(L, type.metaTableName, opener);
    PushTypeMetatable(L, type);
  }
  lua_setmetatable(L, -2);
  return block;
}

void SetLifetime(lua_State* L, const ObjectLifetime* lifetime, const char* metaTableName) {
  lua_pushlightuserdata(L, const_cast<char*>(&kLifetimeKey));
  lua_pushlightuserdata(L, const_cast<ObjectLifetime*>(lifetime));
  lua_rawset(L, -3);
  const struct {
    const char* name;
    lua_CFunction hook;
    bool given;
  } hooks[] = {{"__gc", OwnHook<ReleaseObject>, lifetime->release != nullptr},
               {"__tostring", OwnHook<ObjectToString>, lifetime->typeName != nullptr}};
  for (const auto& hook : hooks) {
    if (!hook.given) continue;
    lua_pushstring(L, metaTableName);
    PushProtectedFunction(L, hook.hook, 1);
    lua_setfield(L, -2, hook.name);
  }
}

}  // namespace detail

namespace {

// A maker put in place by RefuseMakersWhileClosing: upvalue 1 is the maker, upvalue 2 what it makes.
// The maker runs in this function's own call, so that its argument errors name the field it was
// called through, as they did before.
int MakeUnlessClosing(lua_State* L) {
  if (IsStateClosing(L)) return detail::RaiseClosing(L, lua_tostring(L, ProtectedUpvalueIndex(2)));
  return lua_tocfunction(L, ProtectedUpvalueIndex(1))(L);
}

}  // namespace

void RefuseMakersWhileClosing(lua_State* L, int table, std::initializer_list<OutsideMaker> makers) {
  table = table > 0 || table <= LUA_REGISTRYINDEX ? table : lua_gettop(L) + table + 1;
  for (const OutsideMaker& maker : makers) {
    lua_getfield(L, table, maker.field);
    if (!lua_iscfunction(L, -1)) {
      lua_pop(L, 1);
      continue;
    }
    if (lua_getupvalue(L, -1, 1) != nullptr) {
      lua_pop(L, 2);
      continue;
    }
    lua_pushstring(L, maker.made);
    PushProtectedFunction(L, MakeUnlessClosing, 2);
    lua_setfield(L, table, maker.field);
  }
}

int ReleaseObject(lua_State* L) {
  void* block = nullptr;
  const ObjectLifetime* lifetime = LifetimeOfSelf(L, block);
  if (lifetime->release != nullptr) lifetime->release(block);
  return 0;
}

}  // namespace zellua::binding
