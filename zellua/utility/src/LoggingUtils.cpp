// "zelLogging": the scripts' log call. Messages are checked and converted, and go nowhere.
#include "zelcore/Strings.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Text.h"
#include "zellua/zellua.h"

namespace zellua::LoggingUtils {

namespace {

// The message is the last argument; with no argument at all it is argument 1, missing.
int doLogMessage(lua_State* L) {
  const int last = lua_gettop(L);
  binding::CheckText(L, last > 0 ? last : 1);
  return 0;
}

const luaL_Reg kFunctions[] = {{"doLogMessage", doLogMessage}, {nullptr, nullptr}};

}  // namespace

int InitLua(lua_State* L) {
  return binding::OpenModule(L, "zelLogging", kFunctions);
}

}  // namespace zellua::LoggingUtils
