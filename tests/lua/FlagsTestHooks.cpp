// Test hooks for flags that cross from Lua into the toolkit: the modifier keys an interactive
// change carried.
#include "TestHooks.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zelui/controls/UI_ControlView.h"

namespace {

int& LastModifiers() {
  static int modifiers = -1;
  return modifiers;
}

// watchModifiers(control): from now on the control's interactive changes record their modifier
// keys for lastModifiers() (-1 until one arrives).
int watchModifiers(lua_State* L) {
  auto* control = dynamic_cast<zelui::controls::UI_InteractiveControlView*>(zellua::ui::GetControlNode(L, 1));
  if (control == nullptr) return luaL_error(L, "argument 1 is no interactive control");
  LastModifiers() = -1;
  control->NotifyWhenChangedInteractively(
      [](const zelui::controls::UI_InteractiveControlMessage& message) { LastModifiers() = message.modifiers; });
  return 0;
}

int lastModifiers(lua_State* L) {
  lua_pushinteger(L, LastModifiers());
  return 1;
}

const luaL_Reg kFunctions[] = {{"watchModifiers", watchModifiers},
                               {"lastModifiers", lastModifiers},
                               {nullptr, nullptr}};
const glimmet::testing::TestHooks kHooks(kFunctions);

}  // namespace
