#pragma once
// The Lua global "sleep".
struct lua_State;

namespace fennick {

// Blocks the main thread for the whole seconds of its argument.
int lua_sleep(lua_State* L);

}  // namespace fennick
