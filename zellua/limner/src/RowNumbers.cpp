// The numbers of a matrix argument, row by row.
#include "zellua/limner/RowNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zellua::limner {

namespace {

// The length n when the keys of the table at the absolute index are exactly 1..n (n may be 0);
// -1 when it has any other key.
int SequenceLength(lua_State* L, int index) {
  lua_Number count = 0;
  lua_Number largest = 0;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    lua_pop(L, 1);
    const lua_Number key = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    if (!(key >= 1 && key <= INT_MAX && key == std::floor(key))) {
      lua_pop(L, 1);  // the key lua_next left
      return -1;
    }
    // Distinct whole keys from 1 whose largest is their count are 1..count.
    count += 1;
    largest = std::max(largest, key);
  }
  return largest == count ? static_cast<int>(count) : -1;
}

// Calls visit with each value of the table at the absolute index on top of the stack: a sequence
// by index from 1, any other table in lua_next order.
template <typename Visit>
void ForEachValue(lua_State* L, int index, Visit visit) {
  const int length = SequenceLength(L, index);
  if (length >= 0) {
    for (int i = 1; i <= length; ++i) {
      lua_rawgeti(L, index, i);
      visit();
      lua_pop(L, 1);
    }
    return;
  }
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    visit();
    lua_pop(L, 1);
  }
}

}  // namespace

int CollectRowNumbers(lua_State* L, int index, double* values, int capacity) {
  index = AbsoluteIndex(L, index);
  int count = 0;
  ForEachValue(L, index, [&] {
    if (!lua_istable(L, -1)) return;
    ForEachValue(L, lua_gettop(L), [&] {
      if (!lua_isnumber(L, -1)) return;
      if (count < capacity) values[count] = lua_tonumber(L, -1);
      ++count;
    });
  });
  return count;
}

}  // namespace zellua::limner
