#pragma once
// The one way a control binding's method is written. A row of a method table names the Lua
// method, how it finds its self, the kinds of its arguments and the body that does the work:
//
//   {"GetItem", Method<Control<UI_ListBox, kConvertFirst>, GetItem, Double>},
//   {"SetChecked", Set<UI_Checkbox, &UI_Checkbox::SetChecked, FlagTrue>},
//   {"IsChecked", Get<UI_Checkbox, &UI_Checkbox::IsChecked, Bool>},
//
// Method<Self, Body, Args...> runs these steps in order:
//  1. the self kind finds argument 1 ("Bad user data" for anything that is no control wrapper),
//     converting its node to the class already when the kind says so;
//  2. a self kind that answers for a released self at once gives its released result here,
//     before any argument is read;
//  3. each argument kind checks its argument, from index 2 on, in order: it reads a plain value
//     from Lua and raises the argument error for a wrong one;
//  4. the self kind takes its object, held by a counted reference until the method returns (a
//     body may run Lua: a hook, a callback, a change message, a conversion, which may release
//     it), and converted with the framework's checked conversion (a node of another class
//     raises its error). A check that may run Lua (a table's metamethods, or a finaliser of the
//     script's, which the collector may run at any allocation) may have released the object or
//     collected its wrapper: the object is then found again. A released one gives the released
//     result (nothing, or false where the method says so) and calls nothing;
//  5. each argument kind makes the toolkit's value from the plain one (Convert): only now, so
//     that no C++ object is alive when a check raises, and a node argument is looked up only
//     now, after whatever Lua the checks ran;
//  6. Body(L, object, values...), whose return is the method's result count.
// Set and Get (SetOn and GetOn for another self kind) are the rows whose body calls one member of
// the object.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zelcore/Strings.h"
#include "zellua/binding/LuaRef.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Text.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaEvents.h"
#include "zelui/controls/Controls.h"

namespace zellua::ui::rows {

// Self kinds. A self kind S gives:
//   Found S::Find(L)                  step 1
//   static bool S::Live(const Found&) with kStopsWhenReleased, whether step 2 goes on
//   Held S::Take(L, found, ranLua)    step 4: the object held (a pointer-like value with get() and
//                                     a truth value, empty when released); ranLua says whether a
//                                     check may have run Lua
//   int S::Released(L)                the released result
//   S::Object                         the class the body works on

// What a released self gives.
struct Nothing {
  static int Push(lua_State*) { return 0; }
};
struct False {
  static int Push(lua_State* L) {
    lua_pushboolean(L, 0);
    return 1;
  }
};

// When a control's self is checked and converted, against its arguments.
enum SelfOrder {
  // "Bad user data" before the arguments; the node looked up and converted after them.
  kWrapperFirst,
  // As kWrapperFirst, and a collected wrapper gives the released result before the arguments.
  kCollectedFirst,
  // The node converted before the arguments, so that the class error comes first.
  kConvertFirst,
  // As kConvertFirst, and a released node gives the released result before the arguments.
  kReleasedFirst,
  // The arguments first; then "Bad user data" and the node.
  kArgumentsFirst,
};

// The node of the control wrapper at argument 1 as a T (a class the node's class may mix in).
template <class T, SelfOrder kOrder = kWrapperFirst, class ReleasedResult = Nothing>
struct Control {
  using Object = T;
  struct Found {
    LuaControlWrapperBase* wrapper;
    T* object;
  };
  static constexpr bool kStopsWhenReleased = kOrder == kCollectedFirst || kOrder == kReleasedFirst;

  static Found Find(lua_State* L) {
    if constexpr (kOrder == kArgumentsFirst) {
      return {nullptr, nullptr};
    } else if constexpr (kOrder == kWrapperFirst || kOrder == kCollectedFirst) {
      return {GetControlUserData(L, 1), nullptr};
    } else {
      LuaControlWrapperBase* wrapper = GetControlUserData(L, 1);
      UI_Node* node = wrapper != nullptr ? wrapper->GetNode() : nullptr;
      return {wrapper, node != nullptr ? ConvertNode<T>(node) : nullptr};
    }
  }
  static bool Live(const Found& found) {
    return kOrder == kCollectedFirst ? found.wrapper != nullptr : found.object != nullptr;
  }
  static HeldNode<T> Take(lua_State* L, const Found& found, bool ranLua) {
    if (kOrder == kArgumentsFirst || ranLua) return HoldNodeAs<T>(L, 1);
    if (found.object == nullptr) return HoldNodeOf<T>(found.wrapper);
    return {UI_NodeP(found.wrapper->GetNode()), found.object};
  }
  static int Released(lua_State* L) { return ReleasedResult::Push(L); }
};

// Arguments. A kind K gives:
//   K::Raw, K::Check(L, index)   the plain value read from Lua (step 3; may raise)
//   K::kMayRunLua                whether Check may run Lua: a metamethod of a table it reads, or a
//                                finaliser, which the collector may run at any allocation
//                                (converting a number to text allocates)
//   K::Convert(raw)              the value the body takes (step 5)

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

// A number truncated to I through the checked conversion (NaN gives 0, out of range clamps).
template <class I>
struct Integer {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return luaL_checknumber(L, index); }
  static I Convert(Raw raw) { return binding::ClampToInteger<I>(raw); }
};
using Int = Integer<int>;

// A number as flags: a C cast of its integer part to uint32_t, so that -1 is every bit.
struct Flags {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return luaL_checknumber(L, index); }
  static std::uint32_t Convert(Raw raw) { return binding::FlagsFromNumber(raw); }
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
// The same with integers.
using IntegerRect = Table<zelcore::Rect32, limner::GetRect32FromLua>;
// A point table {x, y}.
using Point = Table<zelcore::PointF32, limner::GetPointF32FromLua>;
// A colour table {red, green, blue, alpha}.
using Colour = Table<zelcore::ColorRGBA, limner::GetColorRGBAFromLua>;

// A mouse-event table; none when the event is not read. Its fields may run metamethods.
struct MouseEvent {
  using Raw = std::optional<zelui::ui::MouseEvent>;
  static constexpr bool kMayRunLua = true;
  static Raw Check(lua_State* L, int index) {
    zelui::ui::MouseEvent event;
    if (!ReadMouseEventFromLua(L, index, event)) return std::nullopt;
    return event;
  }
  static const Raw& Convert(const Raw& raw) { return raw; }
};

// Where a kind reads a value it keeps the state and the index, to look the value up again once
// every argument is checked.
struct Slot {
  lua_State* L;
  int index;
};

// The checking half of such a kind: Test raises the argument error for a wrong value.
template <auto Test>
struct SlotOf {
  using Raw = Slot;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) {
    Test(L, index);
    return {L, index};
  }
};

inline void CheckFunction(lua_State* L, int index) { luaL_checktype(L, index, LUA_TFUNCTION); }

// A function, kept as a registry reference.
struct Function : SlotOf<CheckFunction> {
  static binding::LuaRef Convert(Raw raw) { return binding::LuaRef(raw.L, raw.index); }
};

// A wrapper's node ("Bad user data" for anything else; null for a released wrapper), for a member
// that keeps a counted reference of its own.
struct Wrapper : SlotOf<GetControlUserData> {
  static UI_Node* Convert(Raw raw) { return GetControlNode(raw.L, raw.index); }
};

// A wrapper's node held while the method runs (empty for a released wrapper): for a body that
// may run the node's hooks.
struct HeldWrapper : SlotOf<GetControlUserData> {
  static HeldNode<UI_Node> Convert(Raw raw) { return HoldNodeAs(raw.L, raw.index); }
};

// A drawing context, held while the method runs; empty for one out of scope.
struct Context {
  using Raw = limner::LimnerProxy*;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return limner::zellua_checkLimner(L, index); }
  static limner::HeldContext Convert(Raw raw) { return limner::HeldContext(*raw); }
};

// The value the body takes for an argument kind.
template <class K>
using Converted = std::decay_t<decltype(K::Convert(std::declval<const typename K::Raw&>()))>;

// K's value, or none for an absent or nil argument.
template <class K>
struct Optional {
  using Raw = std::optional<typename K::Raw>;
  static constexpr bool kMayRunLua = K::kMayRunLua;
  static Raw Check(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    return K::Check(L, index);
  }
  static std::optional<Converted<K>> Convert(const Raw& raw) {
    if (!raw) return std::nullopt;
    return K::Convert(*raw);
  }
};

// K's value when the call has that many arguments (a nil one included), else none.
template <class K>
struct IfGiven : Optional<K> {
  static typename Optional<K>::Raw Check(lua_State* L, int index) {
    if (lua_gettop(L) < index) return std::nullopt;
    return K::Check(L, index);
  }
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

// An integer count or position.
struct IntegerResult {
  template <class V>
  static int Push(lua_State* L, V value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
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

struct PointResult {
  static int Push(lua_State* L, const zelcore::PointF32& point) { return limner::PushPointF32ToLua(L, point); }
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
struct NodeResult {
  static int Push(lua_State* L, UI_Node* node) { return PushNodeOrNothing(L, node); }
};

// The templates.

namespace detail {

template <class Self, auto Body, class... Args>
struct Run {
  // Argument I (0-based) of the row is at index I + 2; braced initialisation checks in order.
  template <std::size_t... I>
  static int Call(lua_State* L, std::index_sequence<I...>) {
    const auto found = Self::Find(L);
    if constexpr (Self::kStopsWhenReleased) {
      if (!Self::Live(found)) return Self::Released(L);
    }
    const std::tuple<typename Args::Raw...> raw{Args::Check(L, static_cast<int>(I) + 2)...};
    const auto self = Self::Take(L, found, (false || ... || Args::kMayRunLua));
    if (!self) return Self::Released(L);
    return std::apply([L, &self](const auto&... values) { return Body(L, *self.get(), Args::Convert(values)...); },
                      raw);
  }
};

template <class T, auto Member, class... Values>
int CallMember(lua_State*, T& object, Values... values) {
  (object.*Member)(std::move(values)...);
  return 0;
}

template <class T, auto Member, class Result, class... Values>
int PushMember(lua_State* L, T& object, Values... values) {
  return Result::Push(L, (object.*Member)(std::move(values)...));
}

}  // namespace detail

// The general row: the self kind, the body, the argument kinds.
template <class Self, auto Body, class... Args>
int Method(lua_State* L) {
  return detail::Run<Self, Body, Args...>::Call(L, std::index_sequence_for<Args...>{});
}

// Calls the member of the self's object with the converted arguments; no results.
template <class Self, auto Member, class... Args>
int SetOn(lua_State* L) {
  return Method<Self, detail::CallMember<typename Self::Object, Member, Converted<Args>...>, Args...>(L);
}

// Pushes the member's value for the converted arguments as the result kind.
template <class Self, auto Member, class Result, class... Args>
int GetOn(lua_State* L) {
  return Method<Self, detail::PushMember<typename Self::Object, Member, Result, Converted<Args>...>, Args...>(L);
}

// The same on the node of a control wrapper at argument 1 as a T (Control<T>).
template <class T, auto Member, class... Args>
int Set(lua_State* L) {
  return SetOn<Control<T>, Member, Args...>(L);
}

template <class T, auto Member, class Result, class... Args>
int Get(lua_State* L) {
  return GetOn<Control<T>, Member, Result, Args...>(L);
}

}  // namespace zellua::ui::rows
