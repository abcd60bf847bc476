// Keyboard and mouse events between the toolkit and the tables the scripts build.
#include "zellua/binding/Constructors.h"
#include "zellua/binding/Numbers.h"
#include "zellua/ui/LuaEvents.h"

extern "C" {
#include <lauxlib.h>
}

namespace zellua::ui {

using zelui::ui::KeyboardEvent;
using zelui::ui::MouseEvent;

namespace {

// The number in the field of the table at the absolute index (an argument error when missing).
lua_Number NumberField(lua_State* L, int index, const char* name) {
  lua_getfield(L, index, name);
  const lua_Number value = luaL_checknumber(L, -1);
  lua_pop(L, 1);
  return value;
}

// The number in the field of the table on top of the stack; 0 when it is none.
lua_Number OptionalNumberField(lua_State* L, const char* name) {
  lua_getfield(L, -1, name);
  const lua_Number value = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return value;
}

}  // namespace

int PushKeyboardEventToLua(lua_State* L, const KeyboardEvent& event) {
  const zelcore::UTF16String& text = event.GetText();
  const lua_Number character = text.empty() ? 0 : static_cast<lua_Number>(text.front());
  return binding::CallGlobalConstructor(L, "zellua_CreateNewZELUIKeyboardEvent", [&](lua_State* S) {
    lua_pushnumber(S, event.GetAction());
    lua_pushnumber(S, character);
    lua_pushnumber(S, event.GetKeyCode());
    lua_pushnumber(S, event.GetModifiers());
    lua_pushboolean(S, event.IsRepeat());
    return 5;
  });
}

int PushMouseEventToLua(lua_State* L, const MouseEvent& event) {
  return binding::CallGlobalConstructor(L, "zellua_CreateNewZELUIMouseEvent", [&](lua_State* S) {
    lua_pushnumber(S, event.action);
    lua_pushnumber(S, event.button);
    lua_pushnumber(S, event.clickCount);
    lua_pushnumber(S, event.position.x);
    lua_pushnumber(S, event.position.y);
    lua_pushnumber(S, event.modifiers);
    lua_pushnumber(S, event.wheelDelta);
    lua_pushnumber(S, event.wheelAxis);
    return 8;
  });
}

bool ReadMouseEventFromLua(lua_State* L, int index, MouseEvent& event) {
  luaL_checktype(L, index, LUA_TTABLE);
  if (lua_isnil(L, -1)) return false;
  if (index < 0) index = lua_gettop(L) + index + 1;
  const auto integer = [](lua_Number value) { return binding::ClampToInteger<int>(value); };
  const int action = integer(NumberField(L, index, "action"));
  const int button = integer(NumberField(L, index, "button"));
  const int clickCount = integer(NumberField(L, index, "clickCount"));
  // The modifier keys are flags: the number converts as a C cast does and keeps its low byte.
  const std::uint32_t modifiers = binding::FlagsFromNumber(NumberField(L, index, "modKey"));
  const int wheelDelta = integer(NumberField(L, index, "mouseWheelDelta"));
  const int wheelAxis = integer(NumberField(L, index, "mouseWheelAxis"));
  zelui::ui::PointF position;
  lua_getfield(L, index, "position");
  if (lua_istable(L, -1)) {
    position.x = static_cast<float>(OptionalNumberField(L, "x"));
    position.y = static_cast<float>(OptionalNumberField(L, "y"));
  }
  lua_pop(L, 1);
  event = MouseEvent(action, button, clickCount, position, static_cast<zelui::ui::ModifierFlags>(modifiers & 0xFF),
                     nullptr, wheelDelta, wheelAxis, 0, 0, 0, 0);
  return true;
}

int GetMouseEventFromLua(lua_State* L, int index, std::unique_ptr<MouseEvent>& event) {
  MouseEvent read;
  if (!ReadMouseEventFromLua(L, index, read)) return 0;
  event = std::make_unique<MouseEvent>(read);
  return 1;
}

}  // namespace zellua::ui
