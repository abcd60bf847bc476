// The methods of control views ("zelControlView") and interactive control views
// ("zelInteractiveControlView"), below every control's own, as method rows (MethodRows.h). Each
// converts the node with the framework's checked conversion; a released wrapper gives no values
// (the change methods: false).
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaBinder.h"
#include "zellua/ui/MethodRows.h"
#include "zelui/controls/UI_ControlView.h"

namespace zellua::ui {

namespace {

using namespace rows;
using zelui::controls::UI_ControlView;
using zelui::controls::UI_InteractiveControlView;

int SetEnabled(lua_State*, UI_ControlView& control, bool enabled) {
  control.UI_SetDisabled(!enabled);
  return 0;
}

int GetEnabled(lua_State* L, UI_ControlView& control) { return Bool::Push(L, !control.UI_IsDisabled()); }

int SetValueUnknown(lua_State*, UI_ControlView& control) {
  control.SetValueUnknown();
  return 0;
}

// NotifyWhenChanged(function) and NotifyWhenChangedInteractively(function): false, and nothing
// kept, for a released control.
int NotifyWhenChanged(lua_State* L, UI_ControlView& control, binding::LuaRef function) {
  return Bool::Push(L, LuaNotifyWhenChanged(L, &control, std::move(function)));
}

int NotifyWhenChangedInteractively(lua_State* L, UI_InteractiveControlView& control, binding::LuaRef function) {
  return Bool::Push(L, LuaNotifyWhenInteractivelyChanged(L, &control, std::move(function)));
}

}  // namespace

const luaL_Reg LuaControlViewWrapper::methods[] = {
    {"SetEnabled", Method<Control<UI_ControlView>, SetEnabled, FlagTrue>},
    {"GetEnabled", Method<Control<UI_ControlView>, GetEnabled>},
    {"SetValueUnknown", Method<Control<UI_ControlView>, SetValueUnknown>},
    {"IsValueUnknown", Get<UI_ControlView, &UI_ControlView::IsValueUnknown, Bool>},
    {"NotifyWhenChanged", Method<Control<UI_ControlView, kWrapperFirst, False>, NotifyWhenChanged, Function>},
    {"GetSuppressFocusDrawing", Get<UI_ControlView, &UI_ControlView::GetSuppressFocusDrawing, Bool>},
    {"SetSuppressFocusDrawing", Set<UI_ControlView, &UI_ControlView::SetSuppressFocusDrawing, FlagTrue>},
    {nullptr, nullptr}};

const luaL_Reg LuaInteractiveControlViewWrapper::methods[] = {
    {"NotifyWhenChangedInteractively",
     Method<Control<UI_InteractiveControlView, kWrapperFirst, False>, NotifyWhenChangedInteractively, Function>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
