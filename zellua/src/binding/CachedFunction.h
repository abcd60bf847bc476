#pragma once
// Native functions the binding kit pushes on every call into Lua are made once per state and kept
// in the registry, so that pushing one allocates nothing and so cannot raise.
extern "C" {
#include <lua.h>
}

namespace zellua::binding::detail {

// Pushes the function kept under the key (the address of a static object of the caller's), made
// the first time inside a protected call of its own. Pushes nothing and returns false when it
// cannot be made.
bool PushCachedFunction(lua_State* L, const void* key, lua_CFunction function);

}  // namespace zellua::binding::detail
