// "zelTabPanel": the proxies through which scripts drive the panels the workspace owns. A proxy
// names its panel by id and finds it again on every call.
#include <cmath>
#include <string>
#include <string_view>

#include "LivePanels.h"
#include "Proxies.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/binding/Userdata.h"
#include "zellua/limner/Converters.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaBinder.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/ui/MethodRows.h"
#include "zellua/uisupport/CmdAttachmentLua.h"
#include "os/Window.h"
#include "zellua/workspace/WorkspaceLua.h"

namespace zellua::workspace {

namespace {

// The operation names, in the order of their values 1..9.
const char* const kBindOps[] = {"uiDraw",     "uiSizeChanged",      "uiMouseEvent",   "cmdEnablement",  "cmdHandler",
                                "tabDestroyed", "orientationChanged", "populateFlyout", "doFlyoutCommand"};

TabPanelProxy* CheckProxy(lua_State* L) { return GetTabPanelProxy(L, 1); }

// The panel of the proxy, unless it is being destroyed (nothing may be added to it then).
TabPanel* PanelToAddTo(const TabPanelProxy& proxy) {
  TabPanel* panel = proxy.GetTabPanelInWorkspace();
  if (panel == nullptr) return nullptr;
  auto* base = dynamic_cast<LuaBackedTabPanelBase*>(panel);
  return base != nullptr && base->IsDying() ? nullptr : panel;
}

// The methods on the panel itself are method rows (zellua/ui/MethodRows.h) whose self is the panel
// of the proxy at argument 1, found by id once the arguments are read (reading a table may run the
// script's metamethods, which may close the tab) and held until the method returns: any
// allocation may run a finaliser of the script's, which may close the tab too. A gone panel gives
// nothing.
template <TabPanel* (*FindPanel)(const TabPanelProxy&), bool kGoneFirst>
struct Panel {
  using Object = TabPanel;
  using Found = const TabPanelProxy*;
  // A gone panel gives nothing before the arguments are read.
  static constexpr bool kStopsWhenReleased = kGoneFirst;
  static Found Find(lua_State* L) { return CheckProxy(L); }
  static bool Live(Found proxy) { return FindPanel(*proxy) != nullptr; }
  static ui::HeldNode<TabPanel> Take(lua_State*, Found proxy, bool) { return ui::HoldNode(FindPanel(*proxy)); }
  static int Released(lua_State*) { return 0; }
};

TabPanel* InWorkspace(const TabPanelProxy& proxy) { return proxy.GetTabPanelInWorkspace(); }

// The panel, being destroyed or not.
using AnyPanel = Panel<InWorkspace, false>;
// The panel unless it is being destroyed: nothing may be added to it then.
using PanelToAdd = Panel<PanelToAddTo, false>;

// A proxy holds nothing of its panel: its __gc does nothing, its __tostring prints the address of
// the panel it finds (null once the panel is gone).
void KeepPanel(void*) {}
const void* FoundPanel(const void* block) { return static_cast<const TabPanelProxy*>(block)->GetTabPanelInWorkspace(); }
const binding::ObjectLifetime kLifetime{"zelTabPanel", KeepPanel, FoundPanel};

int GetID(lua_State* L) {
  lua_pushinteger(L, CheckProxy(L)->tabId);
  return 1;
}


int CanBind(lua_State* L) {
  lua_pushboolean(L, CheckProxy(L)->CanBindZELOperation());
  return 1;
}

// The operation of the name, or 0 for a name that is none of the nine.
int OperationNamed(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, index, &length);
  const std::string_view name(text, length);
  for (int i = 0; i < 9; ++i)
    if (name == kBindOps[i]) return i + 1;
  return 0;
}

int BindOperation(lua_State* L) {
  TabPanelProxy* proxy = CheckProxy(L);
  const int operation = OperationNamed(L, 2);
  if (operation == 0) {
    lua_pushboolean(L, 0);
    return 1;
  }
  luaL_checktype(L, 3, LUA_TFUNCTION);
  lua_pushboolean(L, proxy->BindZELOperation(static_cast<TabPanelProxy::eBindableOperations>(operation),
                                             binding::LuaRef(L, 3)));
  return 1;
}

// Nothing, and no argument checked, for a panel that is gone.
int BindOpToUINode(lua_State* L, TabPanel& panel, const std::string& name, binding::LuaRef function) {
  return ui::rows::Bool::Push(L, ui::BindZELOperation(L, &panel, name, std::move(function)) != 0);
}

int InstallAttachment(lua_State* L) {
  const auto panel = ui::HoldNode(PanelToAddTo(*CheckProxy(L)));
  auto* handler = dynamic_cast<::arx::uisupport::CommandHandler*>(panel.get());
  if (handler != nullptr) zel::lua::uisupport::installAttachmentIntoHandler(L, 2, handler);
  lua_pushboolean(L, handler != nullptr);
  return 1;
}

int GetAsNode(lua_State* L, TabPanel& panel) { return ui::PushNodeOrNothing(L, &panel); }

// Invalidating and adding a child may draw or lay out at once, running the panel's and the
// child's hooks, which may close the tab or release the child: both are held meanwhile.
int Invalidate(lua_State*, TabPanel& panel) {
  panel.UI_Invalidate(nullptr, 0);
  return 0;
}

int ChildPushBack(lua_State*, TabPanel& panel, const ui::HeldNode<zelui::ui::UI_Node>& child) {
  if (child) panel.UI_GetContainer().ChildPushBack(child.get());
  return 0;
}

int InstallTimer(lua_State* L) {
  TabPanelProxy* proxy = CheckProxy(L);
  const float interval = static_cast<float>(luaL_checknumber(L, 2));
  luaL_checktype(L, 3, LUA_TFUNCTION);
  const int id = proxy->InstallTimer(interval, binding::LuaRef(L, 3));
  if (id == 0) return 0;
  lua_pushnumber(L, id);
  return 1;
}

int RemoveTimer(lua_State* L) {
  TabPanelProxy* proxy = CheckProxy(L);
  proxy->RemoveTimer(binding::CheckInteger<int>(L, 2));
  return 0;
}

int GetAsToolbar(lua_State* L) {
  LuaBackedToolsTab* tab = CheckProxy(L)->GetToolsTab();
  if (tab == nullptr) return 0;
  return newToolsTabProxy(L, tab);
}

int AllowTabless(lua_State* L) {
  CheckProxy(L)->SetAllowTabless(lua_toboolean(L, 2) != 0);
  return 0;
}

int AllowClose(lua_State* L) {
  CheckProxy(L)->SetAllowClose(lua_toboolean(L, 2) != 0);
  return 0;
}

int AddSnapSize(lua_State* L) {
  TabPanelProxy* proxy = CheckProxy(L);
  zelcore::PointF32 point;
  limner::GetPointF32FromLua(L, 2, point);
  proxy->AddSnapSize({static_cast<int>(std::floor(point.x + 0.5f)), static_cast<int>(std::floor(point.y + 0.5f))});
  return 0;
}

int ClearSnapSizes(lua_State* L) {
  CheckProxy(L)->ClearSnapSizes();
  return 0;
}

int GetLocalRectF(lua_State* L, TabPanel& panel) {
  return ui::rows::RectResult::Push(L, panel.UI_GetLocalRectF(false));
}

// The rectangle is read before the panel is found: nothing for a tab its reading closed.
template <bool kToGlobal>
int ConvertRect(lua_State* L, TabPanel& panel, const zelcore::RectF32& rect) {
  return ui::rows::RectResult::Push(L, kToGlobal ? panel.UI_LocalToGlobalF(rect) : panel.UI_GlobalToLocalF(rect));
}

int IsInActiveSpace(lua_State* L) {
  TabPanel* panel = CheckProxy(L)->GetTabPanelInWorkspace();
  WorkspaceFrameBase* frame = panel != nullptr ? panel->GetFrame() : nullptr;
  zelworkspace::TopLevelWindow* window = frame != nullptr ? frame->GetTopLevelWindow() : nullptr;
  bool active = false;
  if (window != nullptr) {
    os::Window* native = window->GetPlatformWindow();
    active = native == nullptr || !native->RespondsToIsOnActiveSpace() || native->IsOnActiveSpace();
  }
  lua_pushboolean(L, active);
  return 1;
}

using ui::rows::Flag;
using ui::rows::GetOn;
using ui::rows::Method;

const luaL_Reg kTabPanelMethods[] = {
    {"GetID", GetID},
    {"GetName", GetOn<AnyPanel, &TabPanel::GetName, ui::rows::TextResult>},
    {"canBindZelOperations", CanBind},
    {"bindZelOperation", BindOperation},
    {"bindZelOpToUINode", Method<Panel<PanelToAddTo, true>, BindOpToUINode, ui::rows::Name, ui::rows::Function>},
    {"canInstallAttachment", CanBind},
    {"installAttachment", InstallAttachment},
    {"GetAsNode", Method<PanelToAdd, GetAsNode>},
    {"uiInvalidate", Method<AnyPanel, Invalidate>},
    {"installTimer", InstallTimer},
    {"removeTimer", RemoveTimer},
    {"GetAsToolbar", GetAsToolbar},
    {"allowTabless", AllowTabless},
    {"allowClose", AllowClose},
    {"addSnapSize", AddSnapSize},
    {"clearSnapSizes", ClearSnapSizes},
    {"UI_GetLocalRectF", Method<AnyPanel, GetLocalRectF>},
    {"ChildPushBack", Method<PanelToAdd, ChildPushBack, ui::rows::HeldWrapper>},
    {"GetTabType", GetOn<AnyPanel, &TabPanel::GetTabType, ui::rows::NameResult>},
    {"UI_LocalToGlobalRectF", Method<AnyPanel, ConvertRect<true>, ui::rows::Rect>},
    {"UI_GlobalToLocalRectF", Method<AnyPanel, ConvertRect<false>, ui::rows::Rect>},
    {"UI_HasKeyboardFocus", GetOn<AnyPanel, &TabPanel::UI_HasKeyboardFocus, ui::rows::Bool, Flag>},
    {"IsInActiveSpace", IsInActiveSpace},
    {nullptr, nullptr}};

int OpenTabPanel(lua_State* L) { return luaopen_zelluaTabpanel(L); }

}  // namespace

TabPanelProxy::TabPanelProxy(TabPanel* tab) : tabId(tab->GetID()), panel(tab), toolsTab(nullptr), isToolsTab(false) {}
TabPanelProxy::TabPanelProxy(LuaBackedToolsTab* tab)
    : tabId(tab->GetID()), panel(tab), toolsTab(tab), isToolsTab(true) {}

TabPanel* TabPanelProxy::GetTabPanelInWorkspace() const {
  Workspace* workspace = GetWorkspace();
  if (workspace == nullptr) return nullptr;
  // The direct link counts only while the panel with this id lives.
  if (panel != nullptr && FindLivePanel(tabId) == panel) return panel;
  return zelworkspace::WorkspaceUtils::FindTabFromTabPanelID(workspace, tabId);
}

LuaBackedTabPanelBase* TabPanelProxy::GetLuaBacked() const {
  auto* base = dynamic_cast<LuaBackedTabPanelBase*>(GetTabPanelInWorkspace());
  return base != nullptr && !base->IsDying() ? base : nullptr;
}

LuaBackedToolsTab* TabPanelProxy::GetToolsTab() const {
  if (!isToolsTab) return nullptr;
  TabPanel* live = FindLivePanel(tabId);
  auto* base = dynamic_cast<LuaBackedTabPanelBase*>(live);
  return base != nullptr && !base->IsDying() ? dynamic_cast<LuaBackedToolsTab*>(live) : nullptr;
}

bool TabPanelProxy::BindZELOperation(eBindableOperations operation, binding::LuaRef function) {
  LuaBackedTabPanelBase* base = GetLuaBacked();
  return base != nullptr && base->BindZELOperation(operation, std::move(function));
}

int TabPanelProxy::InstallTimer(float interval, binding::LuaRef function) {
  LuaBackedTabPanelBase* base = GetLuaBacked();
  int id = 0;
  if (base == nullptr || !base->InstallTimer(interval, std::move(function), id)) return 0;
  return id;
}

void TabPanelProxy::RemoveTimer(int id) {
  if (LuaBackedTabPanelBase* base = GetLuaBacked()) base->RemoveTimer(id);
}
void TabPanelProxy::SetAllowClose(bool allow) {
  if (LuaBackedTabPanelBase* base = GetLuaBacked()) base->SetAllowClose(allow);
}
void TabPanelProxy::SetAllowTabless(bool allow) {
  if (LuaBackedTabPanelBase* base = GetLuaBacked()) base->SetAllowTabless(allow);
}
void TabPanelProxy::AddSnapSize(const zelcore::PointT<int>& size) {
  if (LuaBackedTabPanelBase* base = GetLuaBacked()) base->AddSnapSize(size);
}
void TabPanelProxy::ClearSnapSizes() {
  if (LuaBackedTabPanelBase* base = GetLuaBacked()) base->ClearSnapSizes();
}

int luaopen_zelluaTabpanel(lua_State* L) {
  binding::OpenModule(L, kTabPanelMetaTableName, kTabPanelMethods, "zelTabPanel", binding::kNoFunctions, nullptr,
                      &kLifetime);
  RegisterBindOps(L);
  return 1;
}

void RegisterBindOps(lua_State* L) {
  for (const char* name : kBindOps) {
    lua_pushstring(L, name);
    lua_setfield(L, -2, name);
  }
}

TabPanelProxy* GetTabPanelProxy(lua_State* L, int index) {
  return binding::CheckUserdata<TabPanelProxy>(L, index, kTabPanelMetaTableName);
}

int newProxyFromTab(lua_State* L, TabPanel* tab, TabPanelProxy** out) {
  return PushProxy(L, TabPanelProxy(tab), kTabPanelMetaTableName, luaopen_zellua_zelTabPanel, out);
}
int newProxyFromToolsTab(lua_State* L, LuaBackedToolsTab* tab, TabPanelProxy** out) {
  return PushProxy(L, TabPanelProxy(tab), kTabPanelMetaTableName, luaopen_zellua_zelTabPanel, out);
}

}  // namespace zellua::workspace

ZELLUA_OPENER(luaopen_zellua_zelTabPanel, zellua::workspace::OpenTabPanel)
