// Test controls for flags that cross from Lua into the toolkit: the flags a control was made with,
// and the modifier keys an interactive change carried.
#include <cstdint>

#include "TestControls.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zelui/controls/Controls.h"
#include "zelui/controls/UI_ControlView.h"

namespace {

// constructionFlags(node) → the flags a scroll view or text edit was made with, as an unsigned
// 32-bit number.
int constructionFlags(lua_State* L) {
  zelui::ui::UI_Node* node = zellua::ui::GetControlNode(L, 1);
  int flags = 0;
  if (const auto* view = dynamic_cast<zelui::controls::UI_ScrollView*>(node))
    flags = view->GetFlags();
  else if (const auto* edit = dynamic_cast<zelui::controls::UI_TextEdit*>(node))
    flags = edit->GetFlags();
  else
    return luaL_error(L, "argument 1 is no scroll view or text edit");
  lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint32_t>(flags)));
  return 1;
}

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

const luaL_Reg kFunctions[] = {{"constructionFlags", constructionFlags},
                               {"watchModifiers", watchModifiers},
                               {"lastModifiers", lastModifiers},
                               {nullptr, nullptr}};
const glimmet::testing::TestControls kControls(kFunctions);

}  // namespace
