// "UINodeManager": mouse input capture and mouse-event filter nodes of the process's node
// manager. "luaTestingSupport": change messages of controls, sent as user input sends them; the
// control is held while its change functions run, which may release it. Released wrappers and
// collected captures reach nothing.
#include <cstdint>

#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaEvents.h"
#include "zellua/ui/LuaTestingSupport.h"
#include "zellua/ui/MethodRows.h"
#include "zelui/NodeManager.h"
#include "zelui/controls/UI_ControlView.h"

namespace zellua::ui {

namespace {

using namespace rows;
using zelui::controls::UI_ControlView;
using zelui::controls::UI_InteractiveControlView;
using zelui::ui::UI_NodeManager;

// The node manager's library.

int BeginInputCapture(lua_State* L) {
  if (LuaInputCapture* capture = zellua_checkInputCapture(L, 1))
    UI_NodeManager::Get()->BeginInputCapture(zelui::ui::InputCaptureP(capture));
  return 0;
}

int EndInputCapture(lua_State* L) {
  UI_NodeManager::Get()->EndInputCapture(lua_isboolean(L, 1) && lua_toboolean(L, 1));
  return 0;
}

int HasInputCapture(lua_State* L) {
  lua_pushboolean(L, UI_NodeManager::Get()->HasInputCapture());
  return 1;
}

// The filter nodes are functions of the library, their node its argument 1 all the same.
int AddMouseEventFilterNode(lua_State*, UI_Node& node) {
  UI_NodeManager::Get()->AddMouseEventFilterNode(&node);
  return 0;
}

int RemoveMouseEventFilterNode(lua_State*, UI_Node& node) {
  UI_NodeManager::Get()->RemoveMouseEventFilterNode(&node);
  return 0;
}

const luaL_Reg kNodeManagerFunctions[] = {
    {"BeginInputCapture", BeginInputCapture},
    {"EndInputCapture", EndInputCapture},
    {"HasInputCapture", HasInputCapture},
    {"AddMouseEventFilterNode", Method<Control<UI_Node>, AddMouseEventFilterNode>},
    {"RemoveMouseEventFilterNode", Method<Control<UI_Node>, RemoveMouseEventFilterNode>},
    {nullptr, nullptr}};

// The testing library.

// The flags are checked even when the wrapper was released; their low eight bits are the
// modifier keys.
int SimulateContinueInteractiveChange(lua_State*, UI_InteractiveControlView& control, std::uint32_t flags) {
  control.ContinueInteractiveChange(static_cast<zelui::ui::ModifierFlags>(flags & 0xFF));
  return 0;
}

const luaL_Reg kTestingFunctions[] = {
    {"SendControlValueChangeMessage", Set<UI_ControlView, &UI_ControlView::SendValueChangedMessage>},
    {"SimulateBeginInteractiveChange",
     Set<UI_InteractiveControlView, &UI_InteractiveControlView::BeginInteractiveChange>},
    {"SimulateContinueInteractiveChange",
     Method<Control<UI_InteractiveControlView>, SimulateContinueInteractiveChange, Flags>},
    {"SimulateFinishInteractiveChange",
     Set<UI_InteractiveControlView, &UI_InteractiveControlView::FinishInteractiveChange>},
    {nullptr, nullptr}};

int OpenNodeManager(lua_State* L) { return binding::OpenModule(L, "UINodeManager", kNodeManagerFunctions); }

}  // namespace

int LuaTestingSupport::InitLua(lua_State* L) {
  return binding::OpenModule(L, "luaTestingSupport", kTestingFunctions);
}

}  // namespace zellua::ui

ZELLUA_OPENER(luaopen_zellua_UINodeManager, zellua::ui::OpenNodeManager)
ZELLUA_OPENER(luaopen_zellua_luaTestingSupport, zellua::ui::LuaTestingSupport::InitLua)
