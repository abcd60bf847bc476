#pragma once
// Userdata: the one push, the self and argument tests by metatable, the shapes the modules share,
// and the lifetime description from which a type gets its __gc and __tostring.
#include <cstddef>
#include <initializer_list>
#include <new>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zellua/binding/Module.h"

namespace zellua::binding {

// The userdata at index, which must carry the named metatable (the auxiliary library's argument
// error otherwise).
template <typename T>
T* CheckUserdata(lua_State* L, int index, const char* metaTableName) {
  return static_cast<T*>(luaL_checkudata(L, index, metaTableName));
}

// A userdata type whose metatable is also found by the address of this (static) object: the
// registry keeps the metatable under that light userdata beside its name, so that a type pushed
// or checked on every call (a tree row handed to a sort predicate) skips hashing its name. The
// tests and errors are those by name.
//
// The key is filled by the first push of a block of the type, from the metatable registered under
// the name, and by nothing else: a push that comes while the module's opener is still filling the
// metatable (from a finaliser the opener's allocations run) finds it by name, where a key set
// after the opener would not be there yet and the opener, already running, would not run again.
// Until the first push no block of the type exists, and the tests fall back to the name.
struct UserdataType {
  const char* metaTableName;
};

// OpenMetatable (Module.h) under the type's name.
inline void OpenMetatable(lua_State* L, const UserdataType& type, const MethodChain& chain,
                          const ObjectLifetime* lifetime = nullptr) {
  OpenMetatable(L, type.metaTableName, chain, lifetime);
}

namespace detail {
// Pushes the type's metatable: the one under its key, else the one registered under its name
// (then remembered under the key); nil when none is. Returns whether it pushed a table.
bool PushTypeMetatable(lua_State* L, const UserdataType& type);
// Whether the value at index is a userdata whose metatable is the one under the type's key.
bool HasTypeMetatable(lua_State* L, int index, const UserdataType& type);
}  // namespace detail

// CheckUserdata by the type: the same test and the same argument error.
template <typename T>
T* CheckUserdata(lua_State* L, int index, const UserdataType& type) {
  if (detail::HasTypeMetatable(L, index, type)) return static_cast<T*>(lua_touserdata(L, index));
  return static_cast<T*>(luaL_checkudata(L, index, type.metaTableName));
}

struct ObjectLifetime;

namespace detail {
// Whether the value at index is a userdata with the metatable registered under the name.
bool HasMetatable(lua_State* L, int index, const char* metaTableName);
// Whether the value at index is a userdata of the size whose metatable holds a function under the
// marker, read raw. The marker is a text of static lifetime: its name is kept by its address.
bool HasMarkedMetatable(lua_State* L, int index, std::size_t size, const char* marker);
// A new userdata of the size with the registered metatable (the module opened first by opener,
// when given and no script has required it yet).
void* PushBlock(lua_State* L, std::size_t size, const char* metaTableName, lua_CFunction opener);
void* PushBlock(lua_State* L, std::size_t size, const UserdataType& type, lua_CFunction opener);
// Sets the lifetime's __gc, __tostring and description into the metatable on top of the stack,
// registered under the name.
void SetLifetime(lua_State* L, const ObjectLifetime* lifetime, const char* metaTableName);
}  // namespace detail

// The block of the userdata at index when it carries the named metatable; null for any other
// value, raising nothing (for values native code receives from Lua).
template <typename T>
T* TestUserdata(lua_State* L, int index, const char* metaTableName) {
  return detail::HasMetatable(L, index, metaTableName) ? static_cast<T*>(lua_touserdata(L, index)) : nullptr;
}

// The block of the userdata at index when it is a block of T's size whose metatable holds a
// function under the marker: one test for a family of types whose metatables all carry that
// method (the classes of a hierarchy, each with a metatable of its own). The marker is read raw,
// so that no metamethod runs; null for any other value, raising nothing.
template <typename T>
T* TestMarkedUserdata(lua_State* L, int index, const char* marker) {
  return detail::HasMarkedMetatable(L, index, sizeof(T), marker) ? static_cast<T*>(lua_touserdata(L, index)) : nullptr;
}

// The self (argument 1, or the argument at index) of a method that gives no values for anything
// but a userdata: null for a value that is not a userdata, the argument error for a userdata of
// another kind.
template <typename T>
T* OptionalSelf(lua_State* L, const char* metaTableName, int index = 1) {
  if (!lua_isuserdata(L, index)) return nullptr;
  return CheckUserdata<T>(L, index, metaTableName);
}

// A new userdata block of the type, cleared, with the registered metatable; with an opener, the
// type's module is opened first when no script has required it yet, so that a value native code
// lends still gets its methods. The block has its metatable before it holds anything: the
// collector of a block that never gets its object finds it empty.
template <typename Block>
Block* PushEmptyBlock(lua_State* L, const char* metaTableName, lua_CFunction opener = nullptr) {
  return new (detail::PushBlock(L, sizeof(Block), metaTableName, opener)) Block{};
}
template <typename Block>
Block* PushEmptyBlock(lua_State* L, const UserdataType& type, lua_CFunction opener = nullptr) {
  return new (detail::PushBlock(L, sizeof(Block), type, opener)) Block{};
}

// A function of a library linked as it is (LuaSec) that makes userdata with a finaliser without
// this kit: the field that holds it, and the name of what it makes.
struct OutsideMaker {
  const char* field;
  const char* made;
};

// Puts in place of each maker in the table at index a function that refuses while the state
// closes, as the kit's pushes do (a Lua error, "the Lua state is closing: no <made> is made"), and
// otherwise runs the maker in its own place: its arguments, results and errors, and the name its
// argument errors give, are the maker's. A field that holds no C function without upvalues is left
// as it is.
void RefuseMakersWhileClosing(lua_State* L, int table, std::initializer_list<OutsideMaker> makers);

// What a type's userdata block holds and how it lets go of it: from this the module's opener
// makes the type's __gc (release) and __tostring ("<typeName>(<address>)"), which check their
// self as the type's methods do (the argument error naming the type's metatable for anything
// else); ReleaseObject serves as a Release method that checked its self. A static object of the
// module's.
struct ObjectLifetime {
  // Null for a type without __tostring.
  const char* typeName;
  // Lets go of what the block holds; a second call does nothing. Null for a type without __gc
  // (its userdata only borrow what they hold).
  void (*release)(void* block);
  // The address __tostring prints; null prints the block's own.
  const void* (*address)(const void* block) = nullptr;
};

// Release(self) of a type with a lifetime, once the method checked its self: releases self's
// object; no values.
int ReleaseObject(lua_State* L);

// Lifetime helpers for blocks whose member Member points to the object: a counted reference
// (given back with its Release()), or an object owned outright (deleted).
template <typename Block, auto Member>
void ReleaseCounted(void* block) {
  auto& object = static_cast<Block*>(block)->*Member;
  auto* held = object;
  object = nullptr;
  if (held != nullptr) held->Release();
}
template <typename Block, auto Member>
void DeleteOwned(void* block) {
  auto& object = static_cast<Block*>(block)->*Member;
  auto* held = object;
  object = nullptr;
  delete held;
}
template <typename Block, auto Member>
const void* MemberAddress(const void* block) {
  return static_cast<const Block*>(block)->*Member;
}

// A native object and whether the userdata owns it.
template <typename T>
struct OwnedPointer {
  T* object;
  bool owned;

  static OwnedPointer* Push(lua_State* L, const char* metaTableName, lua_CFunction opener = nullptr) {
    return PushEmptyBlock<OwnedPointer>(L, metaTableName, opener);
  }

  // Destroys the object when owned; a second call does nothing.
  void Release() {
    if (owned) delete object;
    object = nullptr;
    owned = false;
  }

  // The lifetime's release of such a block.
  static void ReleaseBlock(void* block) { static_cast<OwnedPointer*>(block)->Release(); }
  static const void* ObjectAddress(const void* block) { return static_cast<const OwnedPointer*>(block)->object; }
};

}  // namespace zellua::binding
