#pragma once
// The one way a binding module opens itself:
//  - the type's metatable, registered by name, is its own __index and holds the methods (with
//    __gc and __tostring), a parent's method table registered before the type's own;
//  - the free functions and integer constants go into the module's global table (a dotted name
//    makes nested tables);
//  - the opener leaves that table on the stack and returns 1;
//  - every method and function runs through the exception trampoline (Protected.h): entries are
//    plain functions, never wrapped by hand;
//  - a type whose userdata holds one object (ObjectLifetime, Userdata.h) gets its __gc and
//    __tostring from its description instead of writing them.
// Openers make no C++ object that lives across a Lua call that may raise. Every exported opener
// (an extern "C" luaopen_..., the binding library's and the host's utility modules' alike) runs
// through the trampoline, written ZELLUA_OPENER(name, body): the body is a plain function of the
// module, so that a C++ exception thrown while opening becomes a Lua error. A body that only
// native code calls (another opener of the library, a host start-up step, which runs inside a
// protected call of its own) is called as it is.
#include <cstddef>
#include <initializer_list>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zellua/binding/Protected.h"

namespace zellua::binding {

struct IntConstant {
  const char* name;
  lua_Integer value;
};

struct ObjectLifetime;

// The method tables of a type in the order they are registered: its ancestors' first, its own
// last, so that a method of a later table replaces one of the same name. A fixed array, so that
// registering it holds nothing that a Lua error would have to destroy.
class MethodChain {
 public:
  static constexpr std::size_t kCapacity = 16;

  MethodChain() = default;
  MethodChain(std::initializer_list<const luaL_Reg*> tables) {
    for (const luaL_Reg* table : tables) Append(table);
  }
  // Adds a table (a null one is skipped); a chain deeper than kCapacity is a fault of the code
  // that declares it, thrown as std::length_error.
  void Append(const luaL_Reg* table);
  void Append(const MethodChain& other) {
    for (const luaL_Reg* table : other) Append(table);
  }
  const luaL_Reg* const* begin() const { return mTables; }
  const luaL_Reg* const* end() const { return mTables + mCount; }

 private:
  const luaL_Reg* mTables[kCapacity] = {};
  std::size_t mCount = 0;
};

struct ModuleSpec {
  // Null for a module without instances.
  const char* metaTableName = nullptr;
  // Method tables in the order they are registered: parents first, the type's own last.
  const luaL_Reg* methods[4] = {};
  // The global library's name.
  const char* className = nullptr;
  const luaL_Reg* functions = nullptr;
  // Ends with a null name; may be null.
  const IntConstant* constants = nullptr;
  // The type's __gc and __tostring; null for a type that writes its own (or has none).
  const ObjectLifetime* lifetime = nullptr;
};

int OpenModule(lua_State* L, const ModuleSpec& spec);
// A module without instances: the global table className and its functions.
int OpenModule(lua_State* L, const char* className, const luaL_Reg* functions);
// A type and its library, the fields of ModuleSpec in its order with one method table (null for a
// type without methods of its own); constants and lifetime may be left out.
int OpenModule(lua_State* L, const char* metaTableName, const luaL_Reg* methods, const char* className,
               const luaL_Reg* functions, const IntConstant* constants = nullptr,
               const ObjectLifetime* lifetime = nullptr);

// Sets each function of the list, wrapped in the trampoline, into the table on top of the stack.
void RegisterFunctions(lua_State* L, const luaL_Reg* functions);

// Registers each table of the chain into the table on top of the stack.
void RegisterMethodChain(lua_State* L, const MethodChain& chain);

// A type without a library of its own: the metatable registered under the name (made when
// absent) is its own __index and holds every table of the chain (and the lifetime's __gc and
// __tostring, when given). Leaves the stack as it was.
void OpenMetatable(lua_State* L, const char* metaTableName, const MethodChain& chain,
                   const ObjectLifetime* lifetime = nullptr);

// Whether the metatable registered under the name exists: the type's module is open.
bool IsModuleOpen(lua_State* L, const char* metaTableName);

// Pushes the metatable registered under the name and returns true, for an opener that sets fields
// of its own beside the methods; pushes nothing and returns false when none is registered.
bool PushMetatable(lua_State* L, const char* metaTableName);

// Runs the module's opener (dropping the table it leaves) unless its metatable is registered, so
// that a value native code pushes before any script required the module still gets its methods.
void EnsureModuleOpen(lua_State* L, const char* metaTableName, lua_CFunction opener);

// The text "<typeName>(<address>)" on the stack, for __tostring.
int PushTypeAndAddress(lua_State* L, const char* typeName, const void* address);

// An empty function list, for tables that start without functions.
extern const luaL_Reg kNoFunctions[];

}  // namespace zellua::binding

// An exported opener that runs body (int body(lua_State*)) through the trampoline.
#define ZELLUA_OPENER(name, body) \
  extern "C" int name(lua_State* L) { return ::zellua::binding::Protected<body>(L); }
