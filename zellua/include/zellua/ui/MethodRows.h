#pragma once
// The one template behind the plain control methods. A row of a method table names the Lua
// method, the toolkit class and member, and the kinds of its arguments or its result:
//
//   {"SetChecked", Set<UI_Checkbox, &UI_Checkbox::SetChecked, FlagTrue>},
//   {"IsChecked", Get<UI_Checkbox, &UI_Checkbox::IsChecked, Bool>},
//
// Argument 1 is the wrapper ("Bad user data" otherwise). The arguments are checked from index 2
// on, in order, before anything else happens; a released wrapper then calls nothing and returns
// nothing, and a node of another class raises the framework's checked-conversion error. A kind
// reads a plain value from Lua first (Check, which may raise a Lua error) and only then makes the
// toolkit's value from it (Convert), so no C++ object is alive when a check raises. The node is
// looked up after the checks (reading a table may run the script's metamethods, and any
// allocation a finaliser of the script's) and held while the member runs: a member may run Lua
// (a hook, a change message, a conversion), which may release the node.
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zelcore/Strings.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Text.h"
#include "zellua/limner/Converters.h"
#include "zellua/ui/ControlBindings.h"
#include "zelui/controls/Controls.h"

namespace zellua::ui::rows {

// Arguments. Each kind says whether checking it may run Lua: a metamethod of a table it reads, or
// a finaliser, which the collector may run at any allocation (converting a number to text
// allocates).

// A flag whose default is true (the truth of the argument when given).
struct FlagTrue {
  using Raw = bool;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return FlagDefaultTrue(L, index); }
  static bool Convert(Raw raw) { return raw; }
};

// The truth value of the argument (absent is false).
struct Flag {
  using Raw = bool;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
  static bool Convert(Raw raw) { return raw; }
};

// A number handed on as float.
struct Float {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return luaL_checknumber(L, index); }
  static float Convert(Raw raw) { return static_cast<float>(raw); }
};

// A number handed on as double.
struct Double {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return luaL_checknumber(L, index); }
  static double Convert(Raw raw) { return raw; }
};

// A number truncated to int through the checked conversion (NaN gives 0, out of range clamps).
struct Int {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return luaL_checknumber(L, index); }
  static int Convert(Raw raw) { return binding::ClampToInteger<int>(raw); }
};

struct TextRaw {
  const char* bytes;
  std::size_t length;
};

// UTF-8 text handed on as UTF-16.
struct Text {
  using Raw = TextRaw;
  // A number is converted to a new string.
  static constexpr bool kMayRunLua = true;
  static Raw Check(lua_State* L, int index) {
    Raw raw{};
    raw.bytes = luaL_checklstring(L, index, &raw.length);
    return raw;
  }
  static zelcore::UTF16String Convert(Raw raw) { return zelcore::UTF8to16(raw.bytes, raw.length); }
};

// A string handed on as given.
struct Name {
  using Raw = TextRaw;
  static constexpr bool kMayRunLua = true;
  static Raw Check(lua_State* L, int index) { return Text::Check(L, index); }
  static std::string Convert(Raw raw) { return std::string(raw.bytes, raw.length); }
};

// A table read into a value that starts cleared. The reader raises the argument error for
// anything that is not a table.
template <class V, void (*Read)(lua_State*, int, V&)>
struct Table {
  using Raw = V;
  // Reading the table's fields may run its metamethods.
  static constexpr bool kMayRunLua = true;
  static Raw Check(lua_State* L, int index) {
    Raw value{};
    Read(L, index, value);
    return value;
  }
  static const Raw& Convert(const Raw& raw) { return raw; }
};

// A rectangle table {left, top, width, height}.
using Rect = Table<zelcore::RectF32, limner::GetRectF32FromLua>;
// A point table {x, y}.
using Point = Table<zelcore::PointF32, limner::GetPointF32FromLua>;
// A colour table {red, green, blue, alpha}.
using Colour = Table<zelcore::ColorRGBA, limner::GetColorRGBAFromLua>;

// A wrapper's node ("Bad user data" for anything else; null for a released wrapper).
struct Wrapper {
  using Raw = UI_Node*;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return GetControlNode(L, index); }
  static UI_Node* Convert(Raw raw) { return raw; }
};

// Results.

struct Bool {
  static int Push(lua_State* L, bool value) {
    lua_pushboolean(L, value);
    return 1;
  }
};

// Any arithmetic value as a Lua number (integers included).
struct Number {
  template <class V>
  static int Push(lua_State* L, V value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return 1;
  }
};

// UTF-16 text as UTF-8.
struct TextResult {
  static int Push(lua_State* L, const zelcore::UTF16String& text) { return binding::PushUTF8(L, text); }
};

// A string as it is kept.
struct NameResult {
  static int Push(lua_State* L, const std::string& text) { return binding::PushString(L, text); }
};

struct RectResult {
  static int Push(lua_State* L, const zelcore::RectF32& rect) { return limner::PushRectF32ToLua(L, rect); }
};

// Two numbers.
struct Pair {
  static int Push(lua_State* L, const zelui::controls::FloatPair& pair) {
    lua_pushnumber(L, pair.first);
    lua_pushnumber(L, pair.second);
    return 2;
  }
};

// A node's wrapper through the factory; nothing for no node.
struct Node {
  static int Push(lua_State* L, UI_Node* node) { return PushNodeOrNothing(L, node); }
};

// The templates.

namespace detail {
template <class T, auto Member, class... Args>
struct Setter {
  // Argument I (0-based) of the row is at index I + 2; braced initialisation checks in order.
  template <std::size_t... I>
  static int Run(lua_State* L, std::index_sequence<I...>) {
    LuaControlWrapperBase* wrapper = GetControlUserData(L, 1);
    const std::tuple<typename Args::Raw...> raw{Args::Check(L, static_cast<int>(I) + 2)...};
    // A check that ran Lua may have released the node: the wrapper is then taken again.
    const HeldNode<T> control = (Args::kMayRunLua || ...) ? HoldNodeAs<T>(L, 1) : HoldNodeOf<T>(wrapper);
    if (!control) return 0;
    T* object = control.get();
    std::apply([object](const auto&... values) { (object->*Member)(Args::Convert(values)...); }, raw);
    return 0;
  }
};
}  // namespace detail

// Calls the member with the converted arguments; no results.
template <class T, auto Member, class... Args>
int Set(lua_State* L) {
  return detail::Setter<T, Member, Args...>::Run(L, std::index_sequence_for<Args...>{});
}

// Pushes the member's value as the result kind.
template <class T, auto Member, class Result>
int Get(lua_State* L) {
  const HeldNode<T> control = HoldNodeAs<T>(L, 1);
  if (!control) return 0;
  return Result::Push(L, (control.get()->*Member)());
}

}  // namespace zellua::ui::rows
