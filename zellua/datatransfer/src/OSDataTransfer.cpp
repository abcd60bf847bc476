// "OSDataTransfer": settings of the platform's data transfer for the whole application.
#include "zelui/datatransfer/DataTransfer.h"
#include "zellua/binding/Module.h"
#include "zellua/zellua.h"
#include "zellua/binding/Text.h"

namespace zellua::datatransfer {

namespace {

const char* const kZelLuaOSDataTransferMetaTableName = "zellua.datatransfer.OSDataTransfer";
const char* const kZelLuaOSDataTransferClassName = "OSDataTransfer";

// The name is converted to wide text and registered for the whole application; the function
// returns no values.
int RegisterCustomDataType(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  zelui::datatransfer::RegisterCustomDataType(binding::WideText(name));
  return 0;
}

// Any value other than nil or false turns the support on. A missing argument counts as false and
// turns it off.
int SetDefaultCursorSupport(lua_State* L) {
  zelui::datatransfer::SetDefaultCursorSupport(lua_toboolean(L, 1) != 0);
  return 0;
}

const luaL_Reg kFunctions[] = {{"RegisterCustomDataType", RegisterCustomDataType},
                               {"SetDefaultCursorSupport", SetDefaultCursorSupport},
                               {nullptr, nullptr}};

// The module has no methods, only these two application-wide functions.
int OpenDataTransfer(lua_State* L) {
  return binding::OpenModule(L, kZelLuaOSDataTransferMetaTableName, nullptr, kZelLuaOSDataTransferClassName,
                             kFunctions);
}

}  // namespace

}  // namespace zellua::datatransfer

ZELLUA_OPENER(luaopen_zellua_datatransfer_OSDataTransfer, zellua::datatransfer::OpenDataTransfer)
