// The library's root table and its exported openers.
#include "zellua/binding/LuaRef.h"
#include "zellua/binding/Module.h"
#include "zellua/numeric/Numeric.h"
#include "zellua/string/StringLib.h"
#include "zellua/zellua.h"

namespace zellua {

int InitLua(lua_State* L) {
  // The host calls this on the state's main thread: remembered, so that references taken later
  // inside coroutines belong to it.
  binding::MainState(L);
  binding::OpenModule(L, "zellua", binding::kNoFunctions);
  numeric::OpenLuaNumeric(L);
  // The string library's table is left on top of the root table.
  string::luaopen_zelluaStrings(L);
  return 1;
}

namespace {

// The searcher itself is the value of the loader module.
int OpenEmbeddedCodeLoader(lua_State* L) {
  lua_pushcfunction(L, DoLoadEmbeddedCode);
  return 1;
}

}  // namespace

}  // namespace zellua

ZELLUA_OPENER(luaopen_zellua, zellua::InitLua)
ZELLUA_OPENER(luaopen_zellua_EmbeddedCodeLoader, zellua::OpenEmbeddedCodeLoader)
ZELLUA_OPENER(luaopen_zellua_zelLogging, zellua::LoggingUtils::InitLua)
ZELLUA_OPENER(luaopen_zellua_debugSupport, zellua::DebugSupport::InitLua)
