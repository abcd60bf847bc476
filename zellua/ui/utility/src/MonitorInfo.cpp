// "zelMonitorInfo": the displays' count and rectangles (integer rectangle tables; monitors are
// counted from 1). A userdata owns its monitor information; its methods give no values when
// called on anything but a userdata.
#include "zellua/ui/utility/MonitorInfo.h"

#include "zelui/utility/MonitorInfo.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Userdata.h"
#include "zellua/limner/Converters.h"
#include "zellua/zellua.h"

namespace zellua::ui::utility {

namespace {

const char* const kZelLuaMonitorInfoMetaTableName = "zellua.zelMonitorInfo";
const char* const kZelLuaMonitorInfoClassName = "zelMonitorInfo";

using zelui::utility::MonitorInfo;
using zelui::utility::OS_MonitorInfo;

struct MonitorInfoBlock {
  OS_MonitorInfo* info;
};

// The userdata at argument 1; null (no values to give) when argument 1 is no userdata. A userdata
// of another type is an argument error.
MonitorInfoBlock* OptionalSelf(lua_State* L) {
  return binding::OptionalSelf<MonitorInfoBlock>(L, kZelLuaMonitorInfoMetaTableName);
}

// The monitor information a userdata still holds; null when there is none.
MonitorInfo* Info(MonitorInfoBlock* block) { return block != nullptr ? block->info : nullptr; }

int NewMonitorInfo(lua_State* L) {
  const bool flag = !lua_isnoneornil(L, 1) && lua_toboolean(L, 1) != 0;
  auto* block = binding::PushEmptyBlock<MonitorInfoBlock>(L, kZelLuaMonitorInfoMetaTableName);
  block->info = new OS_MonitorInfo(flag);
  return 1;
}

// __gc deletes the monitor information; the type has no __tostring.
const binding::ObjectLifetime kLifetime{nullptr, binding::DeleteOwned<MonitorInfoBlock, &MonitorInfoBlock::info>};

int GetMonitorCount(lua_State* L) {
  MonitorInfo* info = Info(OptionalSelf(L));
  if (info == nullptr) return 0;
  lua_pushinteger(L, info->GetMonitorCount());
  return 1;
}

int GetMonitorRect(lua_State* L) {
  MonitorInfo* info = Info(OptionalSelf(L));
  if (info == nullptr) return 0;
  // Not type-checked: anything but a number counts as 0, which names no monitor, as NaN does.
  const int index = binding::ClampToInteger<int>(lua_tonumber(L, 2) - 1, -1);
  zelcore::Rect32 rect;
  if (!info->GetMonitorRect(index, rect)) return 0;
  return limner::PushRect32ToLua(L, rect);
}

// The rectangle is read before the object is looked at: reading it may run the script (a field's
// __index), which may have released the object by then.
int GetMonitorRectFromRect(lua_State* L) {
  MonitorInfoBlock* block = OptionalSelf(L);
  if (Info(block) == nullptr) return 0;
  zelcore::Rect32 rect;
  limner::GetRect32FromLua(L, 2, rect);
  MonitorInfo* info = Info(block);
  if (info == nullptr) return 0;
  return limner::PushRect32ToLua(L, info->GetMonitorRectFromRect(rect));
}

const luaL_Reg kMethods[] = {{"GetMonitorCount", GetMonitorCount},
                             {"GetMonitorRect", GetMonitorRect},
                             {"GetMonitorRectFromRect", GetMonitorRectFromRect},
                             {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {{"NewMonitorInfo", NewMonitorInfo}, {nullptr, nullptr}};

}  // namespace

int luaopen_zelluaMonitorInfo(lua_State* L) {
  return binding::OpenModule(L, kZelLuaMonitorInfoMetaTableName, kMethods, kZelLuaMonitorInfoClassName, kFunctions,
                             nullptr, &kLifetime);
}

}  // namespace zellua::ui::utility

ZELLUA_OPENER(luaopen_zellua_zelMonitorInfo, zellua::ui::utility::luaopen_zelluaMonitorInfo)
