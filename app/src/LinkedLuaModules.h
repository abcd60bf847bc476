#pragma once
// LuaSocket and LuaSec, linked into the program and opened directly.
struct lua_State;

namespace fennick {

// Each opens one module and records its table in package.loaded under the module's name, so that
// a later require gets the linked module instead of loading a second copy.
void OpenSocketCore(lua_State* L);
void OpenMimeCore(lua_State* L);
void OpenSslCore(lua_State* L);
void OpenSslContext(lua_State* L);

// Calls the opener with the name, in a protected call; records the table it returns under the
// name. An opener that fails or returns nil records nothing.
void OpenAndRecord(lua_State* L, const char* name, int (*opener)(lua_State*));

}  // namespace fennick
