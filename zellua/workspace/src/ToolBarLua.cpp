// "zelToolBar": the proxy of a tools tab, through which scripts add tools, enable and select
// them and hear which tool became active. Each method finds the tools tab by id and does nothing
// without it; a method that calls Lua, or may run it, after finding the tab holds the tab while
// it works, since the tool-changed callback, or a finaliser run at an allocation, can close it.
#include <string>

#include "Proxies.h"
#include "zelcore/Localizer.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/binding/Userdata.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/ui/MethodRows.h"
#include "zellua/workspace/WorkspaceLua.h"

namespace zellua::workspace {

namespace {

// The tools tab of the toolbar proxy at argument 1 (the argument error for another value); null
// when the tab is gone.
LuaBackedToolsTab* CheckToolsTab(lua_State* L) {
  return binding::CheckUserdata<TabPanelProxy>(L, 1, kToolBarMetaTableName)->GetToolsTab();
}

// A method holds the tools tab it works on (ui::HoldNode) from the moment it is found until it
// returns; empty when the tab is gone. A method with arguments answers nothing for a gone tab
// before it reads them, and finds the tab again once they are read: any allocation may run a
// finaliser of the script's, which may close the tab. Most are method rows
// (zellua/ui/MethodRows.h) with this self.
struct ToolsTab {
  using Object = LuaBackedToolsTab;
  using Found = LuaBackedToolsTab*;
  static constexpr bool kStopsWhenReleased = true;
  static Found Find(lua_State* L) { return CheckToolsTab(L); }
  static bool Live(Found tab) { return tab != nullptr; }
  static ui::HeldNode<LuaBackedToolsTab> Take(lua_State* L, Found tab, bool ranLua) {
    return ui::HoldNode(ranLua ? CheckToolsTab(L) : tab);
  }
  static int Released(lua_State*) { return 0; }
};

// The checked conversion's report, as the Lua error of a tool-options control that is no
// sub-view. The text is pushed before the error is raised, so nothing of it is left to destroy.
int RaiseInvalidConversion(lua_State* L) {
  binding::PushUTF8(L, zelcore::config::Localize("$$$/zelcore/utility/Error/InvalidTypeConversion=Invalid type conversion."));
  return lua_error(L);
}

int AddSeparator(lua_State* L, LuaBackedToolsTab& tab) {
  tab.AddSeparator();
  return ui::rows::Bool::Push(L, true);
}

int AddTool(lua_State* L) {
  if (CheckToolsTab(L) == nullptr || lua_gettop(L) != 4) return 0;
  const int id = binding::CheckInteger<int>(L, 2);
  luaL_checkstring(L, 3);
  luaL_checkstring(L, 4);
  const zelcore::UTF16String label = binding::CheckText(L, 3);
  const std::string imageName = binding::CheckString(L, 4);
  const auto tab = ui::HoldNode(CheckToolsTab(L));
  if (tab) tab->AddTool(id, label, imageName);
  return 0;
}


// The control is checked (and held) before the tab is found again; a released control sets
// nothing. A control that is no sub-view raises once nothing is held.
int SetToolOptionsView(lua_State* L) {
  if (CheckToolsTab(L) == nullptr) return 0;
  bool isView = true;
  {
    const ui::HeldNode<zelui::ui::UI_Node> control = ui::HoldNodeAs(L, 2);
    const auto tab = ui::HoldNode(CheckToolsTab(L));
    if (!tab || !control) return 0;
    auto* view = dynamic_cast<zelui::ui::UI_SubView*>(control.get());
    isView = view != nullptr;
    if (isView) tab->SetToolOptionsView(view, -1.0f);
  }
  return isView ? 0 : RaiseInvalidConversion(L);
}

int SetToolWidthHeight(lua_State* L) {
  if (CheckToolsTab(L) == nullptr || lua_gettop(L) != 3) return 0;
  const float width = static_cast<float>(luaL_checknumber(L, 2));
  const float height = static_cast<float>(luaL_checknumber(L, 3));
  const auto tab = ui::HoldNode(CheckToolsTab(L));
  if (tab) tab->SetToolWidthHeight(width, height);
  return 0;
}

using ui::rows::Flag;
using ui::rows::GetOn;
using ui::rows::IntegerResult;
using ui::rows::SetOn;

// Selecting, enabling or disabling a tool may run the tool-changed callback, which may close the
// tab: it is held meanwhile.
const luaL_Reg kToolBarMethods[] = {
    {"AddSeparator", ui::rows::Method<ToolsTab, AddSeparator>},
    {"AddTool", AddTool},
    {"RegisterToolChangedCallback",
     SetOn<ToolsTab, &LuaBackedToolsTab::RegisterToolChangedCallback, ui::rows::Function>},
    {"GetActiveToolID", GetOn<ToolsTab, &LuaBackedToolsTab::GetActiveToolID, IntegerResult>},
    {"SetActiveToolID", SetOn<ToolsTab, &LuaBackedToolsTab::SelectTool, ui::rows::Int>},
    {"ShowWorkspacePopup", SetOn<ToolsTab, &LuaBackedToolsTab::ShowWorkspacePopup, Flag>},
    {"GetPreviouslyActiveToolID", GetOn<ToolsTab, &LuaBackedToolsTab::GetPreviouslyActiveToolID, IntegerResult>},
    {"EnableTool", SetOn<ToolsTab, &LuaBackedToolsTab::EnableTool, ui::rows::Int>},
    {"DisableTool", SetOn<ToolsTab, &LuaBackedToolsTab::DisableTool, ui::rows::Int>},
    {"SetAllToolsEnabled", SetOn<ToolsTab, &LuaBackedToolsTab::SetAllToolsEnabled, ui::rows::FlagTrue>},
    {"SetToolOptionsView", SetToolOptionsView},
    {"SetToolWidthHeight", SetToolWidthHeight},
    {"SetWorkspacePopupEnablement", SetOn<ToolsTab, &LuaBackedToolsTab::SetWorkspacePopupEnablement, Flag>},
    {nullptr, nullptr}};

int OpenToolBar(lua_State* L) {
  binding::OpenModule(L, kToolBarMetaTableName, kToolBarMethods, "zelToolBar", binding::kNoFunctions);
  RegisterBindOps(L);
  return 1;
}

}  // namespace

int newToolsTabProxy(lua_State* L, LuaBackedToolsTab* tab, TabPanelProxy** out) {
  return PushProxy(L, TabPanelProxy(tab), kToolBarMetaTableName, luaopen_zellua_zelToolBar, out);
}

}  // namespace zellua::workspace

ZELLUA_OPENER(luaopen_zellua_zelToolBar, zellua::workspace::OpenToolBar)
