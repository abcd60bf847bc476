#pragma once
// Numbers from Lua that become integers, enumerations or colour components: NaN gives the
// fallback and out-of-range values clamp to the type's limits, never a bare cast. Flags and masks
// wrap as a C cast does instead.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace zellua::binding {

template <typename T>
T ClampToInteger(lua_Number value, T fallback = T(0)) {
  static_assert(std::is_integral_v<T>);
  if (std::isnan(value)) return fallback;
  constexpr auto lo = static_cast<lua_Number>(std::numeric_limits<T>::lowest());
  constexpr auto hi = static_cast<lua_Number>(std::numeric_limits<T>::max());
  if (value <= lo) return std::numeric_limits<T>::lowest();
  if (value >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// Argument index as an integer of type T (the auxiliary library's error when it is not a number).
template <typename T>
T CheckInteger(lua_State* L, int index) {
  return ClampToInteger<T>(luaL_checknumber(L, index));
}

template <typename T>
T OptInteger(lua_State* L, int index, T fallback) {
  return lua_isnoneornil(L, index) ? fallback : CheckInteger<T>(L, index);
}

// A number that becomes flags or a mask converts as a C cast of its integer part to uint32_t
// does, so that -1 is every bit: taken modulo 2^32 (NaN is 0; beyond 64 bits it clamps first).
inline std::uint32_t FlagsFromNumber(lua_Number value) {
  return static_cast<std::uint32_t>(ClampToInteger<std::int64_t>(value));
}

// Argument index as flags (the auxiliary library's error when it is not a number); the fallback
// when it is absent or nil.
inline std::uint32_t OptFlags(lua_State* L, int index, std::uint32_t fallback) {
  return lua_isnoneornil(L, index) ? fallback : FlagsFromNumber(luaL_checknumber(L, index));
}

}  // namespace zellua::binding
