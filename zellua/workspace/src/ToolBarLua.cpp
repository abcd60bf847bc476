// "zelToolBar": the proxy of a tools tab, through which scripts add tools, enable and select
// them and hear which tool became active. Each method finds the tools tab by id and does nothing
// without it.
#include <string>

#include "Proxies.h"
#include "zelcore/Localizer.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/binding/Userdata.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/workspace/LuaWorkspace.h"

namespace zellua::workspace {

namespace {

using binding::CheckString;

LuaBackedToolsTab* CheckToolsTab(lua_State* L) {
  return binding::CheckUserdata<TabPanelProxy>(L, 1, kToolBarMetaTableName)->GetToolsTab();
}

int AddSeparator(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  tab->AddSeparator();
  lua_pushboolean(L, 1);
  return 1;
}

int AddTool(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr || lua_gettop(L) != 4) return 0;
  const int id = binding::CheckInteger<int>(L, 2);
  const std::string label = CheckString(L, 3);
  const std::string image = CheckString(L, 4);
  tab->AddTool(id, zelcore::UTF8to16(label), image);
  return 0;
}

int RegisterToolChangedCallback(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  luaL_checktype(L, 2, LUA_TFUNCTION);
  tab->RegisterToolChangedCallback(L, binding::LuaRef(L, 2));
  return 0;
}

int GetActiveToolID(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  lua_pushinteger(L, tab->GetActiveToolID());
  return 1;
}

int GetPreviouslyActiveToolID(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  lua_pushinteger(L, tab->GetPreviouslyActiveToolID());
  return 1;
}

template <void (LuaBackedToolsTab::*Action)(int)>
int ToolAction(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  (tab->*Action)(binding::CheckInteger<int>(L, 2));
  return 0;
}

int ShowWorkspacePopup(lua_State* L) {
  if (LuaBackedToolsTab* tab = CheckToolsTab(L)) tab->ShowWorkspacePopup(lua_toboolean(L, 2) != 0);
  return 0;
}

int SetAllToolsEnabled(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  tab->SetAllToolsEnabled(lua_gettop(L) == 1 || lua_toboolean(L, 2) != 0);
  return 0;
}

int SetToolOptionsView(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr) return 0;
  ui::LuaControlWrapperBase* control = ui::GetControlUserData(L, 2);
  if (control == nullptr || control->GetNode() == nullptr) return 0;
  auto* view = dynamic_cast<zelui::ui::UI_SubView*>(control->GetNode());
  if (view == nullptr) {
    const std::string message =
        zelcore::UTF16to8(zelcore::config::Localize("$$$/zelcore/utility/Error/InvalidTypeConversion=Invalid type conversion."));
    return luaL_error(L, "%s", message.c_str());
  }
  tab->SetToolOptionsView(view, -1.0f);
  return 0;
}

int SetToolWidthHeight(lua_State* L) {
  LuaBackedToolsTab* tab = CheckToolsTab(L);
  if (tab == nullptr || lua_gettop(L) != 3) return 0;
  const float width = static_cast<float>(luaL_checknumber(L, 2));
  const float height = static_cast<float>(luaL_checknumber(L, 3));
  tab->SetToolWidthHeight(width, height);
  return 0;
}

int SetWorkspacePopupEnablement(lua_State* L) {
  if (LuaBackedToolsTab* tab = CheckToolsTab(L)) tab->SetWorkspacePopupEnablement(lua_toboolean(L, 2) != 0);
  return 0;
}

const luaL_Reg kToolBarMethods[] = {{"AddSeparator", AddSeparator},
                                    {"AddTool", AddTool},
                                    {"RegisterToolChangedCallback", RegisterToolChangedCallback},
                                    {"GetActiveToolID", GetActiveToolID},
                                    {"SetActiveToolID", ToolAction<&LuaBackedToolsTab::SelectTool>},
                                    {"ShowWorkspacePopup", ShowWorkspacePopup},
                                    {"GetPreviouslyActiveToolID", GetPreviouslyActiveToolID},
                                    {"EnableTool", ToolAction<&LuaBackedToolsTab::EnableTool>},
                                    {"DisableTool", ToolAction<&LuaBackedToolsTab::DisableTool>},
                                    {"SetAllToolsEnabled", SetAllToolsEnabled},
                                    {"SetToolOptionsView", SetToolOptionsView},
                                    {"SetToolWidthHeight", SetToolWidthHeight},
                                    {"SetWorkspacePopupEnablement", SetWorkspacePopupEnablement},
                                    {nullptr, nullptr}};

int OpenToolBar(lua_State* L) {
  binding::ModuleSpec spec;
  spec.metaTableName = kToolBarMetaTableName;
  spec.methods[0] = kToolBarMethods;
  spec.className = "zelToolBar";
  spec.functions = binding::kNoFunctions;
  binding::OpenModule(L, spec);
  RegisterBindOps(L);
  return 1;
}

}  // namespace

int newToolsTabProxy(lua_State* L, LuaBackedToolsTab* tab, TabPanelProxy** out) {
  return PushProxy(L, TabPanelProxy(tab), kToolBarMetaTableName, out);
}

}  // namespace zellua::workspace

extern "C" int luaopen_zellua_zelToolBar(lua_State* L) {
  return zellua::binding::Protected<zellua::workspace::OpenToolBar>(L);
}
