/*
 * Builds the Lua side of a bound type or library. A registry metatable that is its own __index
 * receives every method table of a chain, plus lifetime hooks when given. A library table then
 * receives protected functions and integer constants and is left on the stack. The other helpers
 * find that metatable by its registry name. EnsureModuleOpen runs an opener only when the
 * metatable is missing, then puts the stack back.
 */
#include "zellua/binding/Module.h"

#include <stdexcept>

#include "zellua/binding/Protected.h"
#include "zellua/binding/Userdata.h"

namespace zellua::binding {

// An empty, terminated function list, for modules that register no functions.
const luaL_Reg kNoFunctions[] = {{nullptr, nullptr}};

void MethodChain::Append(const luaL_Reg* table) {
  if (table == nullptr) return;
  // Null tables are skipped and not counted; a table past the fixed capacity throws instead of
  // being dropped.
  if (mCount == kCapacity) throw std::length_error("a method chain deeper than its capacity");
  mTables[mCount++] = table;
}

void RegisterFunctions(lua_State* L, const luaL_Reg* functions) {
  // Each function is wrapped by PushProtectedFunction, so a C++ exception it throws becomes a Lua
  // error; the table being filled must be on top of the stack.
  for (const luaL_Reg* f = functions; f != nullptr && f->name != nullptr; ++f) {
    PushProtectedFunction(L, f->func);
    lua_setfield(L, -2, f->name);
  }
}

void RegisterMethodChain(lua_State* L, const MethodChain& chain) {
  for (const luaL_Reg* methods : chain) RegisterFunctions(L, methods);
}

void OpenMetatable(lua_State* L, const char* metaTableName, const MethodChain& chain, const ObjectLifetime* lifetime) {
  luaL_newmetatable(L, metaTableName);
  // Being its own __index, the metatable lets every userdata carrying it find the methods
  // registered into it.
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  if (lifetime != nullptr) detail::SetLifetime(L, lifetime, metaTableName);
  RegisterMethodChain(L, chain);
  lua_pop(L, 1);
}

int OpenModule(lua_State* L, const ModuleSpec& spec) {
  if (spec.metaTableName != nullptr) {
    MethodChain chain;
    for (const luaL_Reg* methods : spec.methods) chain.Append(methods);
    OpenMetatable(L, spec.metaTableName, chain, spec.lifetime);
  }
  // The global library table (reused when it exists), recorded in package.loaded as well.
  if (spec.className != nullptr)
    luaL_register(L, spec.className, kNoFunctions);
  else
    lua_newtable(L);
  RegisterFunctions(L, spec.functions);
  if (spec.constants != nullptr) {
    for (const IntConstant* c = spec.constants; c->name != nullptr; ++c) {
      lua_pushinteger(L, c->value);
      lua_setfield(L, -2, c->name);
    }
  }
  return 1;
}

int OpenModule(lua_State* L, const char* className, const luaL_Reg* functions) {
  return OpenModule(L, nullptr, nullptr, className, functions);
}

int OpenModule(lua_State* L, const char* metaTableName, const luaL_Reg* methods, const char* className,
               const luaL_Reg* functions, const IntConstant* constants, const ObjectLifetime* lifetime) {
  return OpenModule(L, ModuleSpec{metaTableName, {methods}, className, functions, constants, lifetime});
}

int PushTypeAndAddress(lua_State* L, const char* typeName, const void* address) {
  lua_pushfstring(L, "%s(%p)", typeName, address);
  return 1;
}

bool IsModuleOpen(lua_State* L, const char* metaTableName) {
  lua_getfield(L, LUA_REGISTRYINDEX, metaTableName);
  const bool open = lua_istable(L, -1);
  lua_pop(L, 1);
  return open;
}

bool PushMetatable(lua_State* L, const char* metaTableName) {
  lua_getfield(L, LUA_REGISTRYINDEX, metaTableName);
  if (lua_istable(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

void EnsureModuleOpen(lua_State* L, const char* metaTableName, lua_CFunction opener) {
  if (IsModuleOpen(L, metaTableName)) return;
  const int top = lua_gettop(L);
  // Whatever the opener pushes is dropped, so the caller's stack is unchanged.
  opener(L);
  lua_settop(L, top);
}

}  // namespace zellua::binding
