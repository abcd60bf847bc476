// "zelWorkspace": tab and toolbar creators, the workspace's tabs and its main window.
#include <string>

#include "Proxies.h"
#include "arx/app/App.h"
#include "zelcore/Localizer.h"
#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/workspace/WorkspaceLua.h"

namespace zellua::workspace {

namespace {

using binding::CheckString;

// The workspace that every function of the module acts on. Each opening of the module sets it, and
// TerminateWorkspace clears it; while it is null, each function stops at the workspace check.
Workspace* sWorkspace = nullptr;

// A proxy that Lua keeps: it finds its panel by id.
int PushKeptProxy(lua_State* L, TabPanel* panel) {
  // A missing panel pushes nothing, so the script receives no value.
  if (panel == nullptr) return 0;
  TabPanelProxy* proxy = nullptr;
  newProxyFromTab(L, panel, &proxy);
  // With the direct link dropped, the proxy always looks its panel up by id in the workspace. A
  // proxy that Lua keeps after the panel is gone therefore holds no pointer to it.
  proxy->panel = nullptr;
  return 1;
}

// The macro reports a missing workspace and gives no values.
#define ZELLUA_NEED_WORKSPACE() ZELLUA_ASSERT(NULL != sWorkspace, 0)

// Every argument is checked before the type, the title and the reference are made.
int RegisterCreator(lua_State* L, bool isToolbar) {
  ZELLUA_NEED_WORKSPACE();
  // Any count other than three returns nothing, and no error is raised.
  if (lua_gettop(L) != 3) return 0;
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  luaL_checktype(L, 3, LUA_TFUNCTION);
  const std::string tabType = CheckString(L, 1);
  const zelcore::UTF16String displayName = zelcore::config::Localize(CheckString(L, 2).c_str());
  binding::LuaRef function(L, 3);
  // A type that is already registered has its creator unregistered first. Registering a type again
  // therefore replaces its creator rather than adding a second one.
  if (sWorkspace->FindCreator(tabType) != nullptr) sWorkspace->UnregisterTabCreator(tabType);
  // The flag is passed to the new creator, so the toolbar and tab entry points differ only in it.
  sWorkspace->RegisterTabCreator(std::make_unique<LuaTabCreator>(displayName, tabType, std::move(function), isToolbar));
  return 0;
}

int RegisterTabCreator(lua_State* L) { return RegisterCreator(L, false); }
int RegisterToolbarCreator(lua_State* L) { return RegisterCreator(L, true); }

int CreateTab(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  // The type name is required. The second argument counts as a rectangle only when it is a table;
  // anything else creates or reanimates the tab without one.
  if (lua_gettop(L) < 1) return 0;
  luaL_checkstring(L, 1);
  zelcore::Rect32 rect;
  const bool withRect = lua_istable(L, 2);
  if (withRect) limner::GetRect32FromLua(L, 2, rect);
  const std::string tabType = CheckString(L, 1);
  zelworkspace::WorkspaceUtils::CreateOrReanimateTab(sWorkspace, tabType, withRect ? &rect : nullptr);
  return 0;
}

int ToggleTabState(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  if (lua_gettop(L) != 1) return 0;
  zelworkspace::WorkspaceUtils::ToggleTabState(sWorkspace, CheckString(L, 1), false);
  return 0;
}

int CloseTabByTabId(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  if (lua_gettop(L) != 1) return 0;
  const auto id = binding::CheckInteger<std::int32_t>(L, 1);
  if (TabPanel* panel = zelworkspace::WorkspaceUtils::FindTabFromTabPanelID(sWorkspace, id)) {
    // The panel is held through TabPanelP for the whole of CloseTab, so the pointer handed to
    // CloseTab stays valid while the close runs.
    const zelworkspace::TabPanelP hold(panel);
    zelworkspace::WorkspaceUtils::CloseTab(sWorkspace, panel);
  }
  return 0;
}

int ToggleToolbarTabState(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  if (lua_gettop(L) != 1) return 0;
  zelworkspace::WorkspaceUtils::ToggleToolbarTabState(sWorkspace, CheckString(L, 1));
  return 0;
}

int TabIsShown(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  if (lua_gettop(L) != 1) return 0;
  bool hidden = false;
  // Returns two values: whether the tab of the type is shown, then the hidden flag that
  // WorkspaceUtils::TabIsShown writes. The flag stays false if it writes nothing.
  lua_pushboolean(L, zelworkspace::WorkspaceUtils::TabIsShown(sWorkspace, CheckString(L, 1), &hidden));
  lua_pushboolean(L, hidden);
  return 2;
}

int FindTabByID(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  if (lua_gettop(L) != 1) return 0;
  const auto id = binding::CheckInteger<std::int32_t>(L, 1);
  // The id is read as a 32-bit integer; an id with no panel gives nothing.
  return PushKeptProxy(L, zelworkspace::WorkspaceUtils::FindTabFromTabPanelID(sWorkspace, id));
}

int FindFirstTabByType(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  if (lua_gettop(L) != 1) return 0;
  // Only the first tab of the type is returned, as a kept proxy; no tab of the type gives nothing.
  return PushKeptProxy(L, zelworkspace::WorkspaceUtils::FindFirstTabOfType(sWorkspace, CheckString(L, 1)));
}

int GetSupplierFromMainTLW(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  zelworkspace::TopLevelWindow* window = sWorkspace->GetMainTopLevelWindow();
  if (window == nullptr) return 0;
  return limner::PushSupplierToLua(L, window->GetDrawSupplier());
}

int HasStaticElement(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  // The element is checked before the main window is looked up, so a non-integer argument raises
  // an error even when there is no main window.
  const int element = binding::CheckInteger<int>(L, 1);
  zelworkspace::TopLevelWindow* window = sWorkspace->GetMainTopLevelWindow();
  // Lua numbers the elements 1 to 4 and the window numbers them 0 to 3. Element 1 asks
  // HasStaticElement(0) and element 4 asks HasStaticElement(3). Outside 1..4, or without a main
  // window, nothing is returned.
  if (window == nullptr || element < 1 || element > 4) return 0;
  lua_pushboolean(L, window->HasStaticElement(element - 1));
  return 1;
}

int GetMainTLWBounds(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  zelworkspace::TopLevelWindow* window = sWorkspace->GetMainTopLevelWindow();
  if (window == nullptr) return 0;
  // The bounds go to Lua through PushRect32ToLua.
  return limner::PushRect32ToLua(L, window->GetBounds());
}

int GetMainTLW(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  zelworkspace::TopLevelWindow* window = sWorkspace->GetMainTopLevelWindow();
  if (window == nullptr) return 0;
  // The main window is pushed as a UI node, or nothing is pushed.
  return ui::PushNodeOrNothing(L, window);
}

int GetFocusedTabPanel(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  // No focused panel gives nothing.
  return PushKeptProxy(L, sWorkspace->GetFocusedTabPanel());
}

int SetFocusedTabPanel(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  const auto id = binding::CheckInteger<std::int32_t>(L, 1);
  // An id that finds no panel leaves the focus unchanged.
  if (TabPanel* panel = zelworkspace::WorkspaceUtils::FindTabFromTabPanelID(sWorkspace, id))
    sWorkspace->SetFocusedTabPanel(panel);
  return 0;
}

int GetLastTouchedTabPanel(lua_State* L) {
  ZELLUA_NEED_WORKSPACE();
  return PushKeptProxy(L, sWorkspace->GetLastTouchedTabPanel());
}

// "SetFocusedTabPanelById" maps to the same function as "SetFocusedTabPanel"; both take a panel
// id.
const luaL_Reg kWorkspaceFunctions[] = {{"RegisterTabCreator", RegisterTabCreator},
                                        {"RegisterToolbarCreator", RegisterToolbarCreator},
                                        {"CreateTab", CreateTab},
                                        {"ToggleTabState", ToggleTabState},
                                        {"CloseTabByTabId", CloseTabByTabId},
                                        {"ToggleToolbarTabState", ToggleToolbarTabState},
                                        {"TabIsShown", TabIsShown},
                                        {"FindTabByID", FindTabByID},
                                        {"FindFirstTabByType", FindFirstTabByType},
                                        {"GetSupplierFromMainTLW", GetSupplierFromMainTLW},
                                        {"HasStaticElement", HasStaticElement},
                                        {"GetMainTLWBounds", GetMainTLWBounds},
                                        {"GetMainTLW", GetMainTLW},
                                        {"GetFocusedTabPanel", GetFocusedTabPanel},
                                        {"SetFocusedTabPanel", SetFocusedTabPanel},
                                        {"GetLastTouchedTabPanel", GetLastTouchedTabPanel},
                                        {"SetFocusedTabPanelById", SetFocusedTabPanel},
                                        {nullptr, nullptr}};

int OpenWorkspace(lua_State* L) {
  ::arx::app::App* app = ::arx::app::App::GetApp();
  // Without an app, the module opens with a null workspace, so every function reports the missing
  // workspace and returns nothing.
  return luaopen_zelluaWorkspace(L, app != nullptr ? app->GetWorkspace() : nullptr);
}

}  // namespace

int luaopen_zelluaWorkspace(lua_State* L, Workspace* workspace) {
  // One static serves every opening, so opening the module again changes the workspace for
  // functions obtained earlier as well.
  sWorkspace = workspace;
  return binding::OpenModule(L, "zelWorkspace", kWorkspaceFunctions);
}

Workspace* GetWorkspace() { return sWorkspace; }
// Once the workspace is cleared, GetWorkspace gives null, so every proxy's GetTabPanelInWorkspace
// finds no panel.
void TerminateWorkspace() { sWorkspace = nullptr; }

}  // namespace zellua::workspace

ZELLUA_OPENER(luaopen_zellua_zelWorkspace, zellua::workspace::OpenWorkspace)
