// "zelTypes": the operating-system flags scripts compare with.
#include "zellua/binding/Module.h"
#include "zellua/zellua.h"

namespace zellua::core {

namespace {

const char* const kZelLuaTypesMetaTableName = "zellua.core.zelTypes";
const char* const kZelLuaTypesClassName = "zelTypes";

enum OSFlag : lua_Integer {
  kOSFlagWin = 1,
  kOSFlagMac = 2,
  // This build runs as the Mac build of the program.
  kOSFlagThisOne = kOSFlagMac,
  kOSFlagAll = -1,
};

const binding::IntConstant kConstants[] = {
    {"ZEL_OS_Flag_WIN", kOSFlagWin},
    {"ZEL_OS_Flag_MAC", kOSFlagMac},
    {"ZEL_OS_Flag_THIS_ONE", kOSFlagThisOne},
    {"ZEL_OS_Flag_ALL", kOSFlagAll},
    {nullptr, 0}};

int OpenTypes(lua_State* L) {
  return binding::OpenModule(L, kZelLuaTypesMetaTableName, nullptr, kZelLuaTypesClassName, nullptr, kConstants);
}

}  // namespace

}  // namespace zellua::core

ZELLUA_OPENER(luaopen_zellua_zelcore_zelTypes, zellua::core::OpenTypes)
