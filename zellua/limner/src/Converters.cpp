// Geometry and colour values between Lua tables and the core framework's types.
#include "zellua/limner/Converters.h"

extern "C" {
#include <lauxlib.h>
}

#include "zellua/binding/Assert.h"
#include "zellua/binding/Constructors.h"
#include "zellua/binding/Numbers.h"
#include "zellua/limner/RowNumbers.h"

namespace zellua::limner {

namespace {

// The named field of the table at the absolute index, which must be a number.
lua_Number NumberField(lua_State* L, int index, const char* name) {
  // The pushed name shifts the stack, so a relative index would no longer reach the table; callers
  // therefore pass an absolute one. lua_gettable may run an __index metamethod.
  lua_pushstring(L, name);
  lua_gettable(L, index);
  // A missing field reads as nil and raises a Lua error here, which unwinds the stack instead of
  // reaching the pop.
  const lua_Number value = luaL_checknumber(L, -1);
  lua_pop(L, 1);
  return value;
}

float FloatField(lua_State* L, int index, const char* name) { return static_cast<float>(NumberField(L, index, name)); }

int IntegerField(lua_State* L, int index, const char* name) {
  return binding::ClampToInteger<int>(NumberField(L, index, name));
}

void ReportMatrixCount() { ZELLUA_FAIL("matData.size() == 9"); }

// Calls the script's constructor with the numbers; leaves its result, or the error value.
template <typename... Numbers>
int ConstructFromNumbers(lua_State* L, const char* name, Numbers... numbers) {
  // The lambda pushes the arguments and returns how many it pushed. For a PointF32 that is x and
  // y, so it returns 2.
  return binding::CallGlobalConstructor(L, name, [&](lua_State* S) {
    (lua_pushnumber(S, static_cast<lua_Number>(numbers)), ...);
    return static_cast<int>(sizeof...(numbers));
  });
}

}  // namespace

void GetPointF32FromLua(lua_State* L, int index, zelcore::PointF32& point) {
  luaL_checktype(L, index, LUA_TTABLE);
  // This conversion has to come before the first field read, because each read pushes onto the
  // stack.
  index = AbsoluteIndex(L, index);
  const float x = FloatField(L, index, "x");
  const float y = FloatField(L, index, "y");
  point = zelcore::PointF32{x, y};
}

void GetRectF32FromLua(lua_State* L, int index, zelcore::RectF32& rect) {
  luaL_checktype(L, index, LUA_TTABLE);
  index = AbsoluteIndex(L, index);
  // The fields are read as top, left, height, width, but the struct is built as left, top, width,
  // height.
  const float top = FloatField(L, index, "top");
  const float left = FloatField(L, index, "left");
  const float height = FloatField(L, index, "height");
  const float width = FloatField(L, index, "width");
  rect = zelcore::RectF32{left, top, width, height};
}

void GetRect32FromLua(lua_State* L, int index, zelcore::Rect32& rect) {
  luaL_checktype(L, index, LUA_TTABLE);
  index = AbsoluteIndex(L, index);
  // The same fields as GetRectF32FromLua, each passed through binding::ClampToInteger<int> before
  // it is stored.
  const int top = IntegerField(L, index, "top");
  const int left = IntegerField(L, index, "left");
  const int height = IntegerField(L, index, "height");
  const int width = IntegerField(L, index, "width");
  rect = zelcore::Rect32{left, top, width, height};
}

void GetColorRGBAFromLua(lua_State* L, int index, zelcore::ColorRGBA& color) {
  luaL_checktype(L, index, LUA_TTABLE);
  index = AbsoluteIndex(L, index);
  const float red = FloatField(L, index, "red");
  const float green = FloatField(L, index, "green");
  const float blue = FloatField(L, index, "blue");
  const float alpha = FloatField(L, index, "alpha");
  color = zelcore::ColorRGBA{red, green, blue, alpha};
}

void GetMatrixF32FromLua(lua_State* L, int index, zelcore::MatrixF32& matrix) {
  luaL_checktype(L, index, LUA_TTABLE);
  double values[9];
  // All nine numbers are needed. On any other count, luaL_error raises a Lua error and the matrix
  // is left untouched.
  if (CollectRowNumbers(L, index, values, 9) != 9) {
    ReportMatrixCount();
    luaL_error(L, "incorrect number of values for MatrixF32");
    return;
  }
  // The values fill the matrix row by row: k / 3 gives the row and k % 3 the column. For example,
  // k = 5 goes to m[1][2].
  for (int k = 0; k < 9; ++k) matrix.m[k / 3][k % 3] = static_cast<float>(values[k]);
}

int PushPointF32ToLua(lua_State* L, const zelcore::PointF32& point) {
  return ConstructFromNumbers(L, "zellua_CreateNewPointF32", point.x, point.y);
}

int PushRectF32ToLua(lua_State* L, const zelcore::RectF32& rect) {
  return ConstructFromNumbers(L, "zellua_CreateNewRectF32", rect.left, rect.top, rect.width, rect.height);
}

int PushRect32ToLua(lua_State* L, const zelcore::Rect32& rect) {
  return ConstructFromNumbers(L, "zellua_CreateNewRectF32", rect.left, rect.top, rect.width, rect.height);
}

int PushColorRGBAToLua(lua_State* L, const zelcore::ColorRGBA& color) {
  return ConstructFromNumbers(L, "zellua_CreateNewRGBA", color.red, color.green, color.blue, color.alpha);
}

int PushMatrixF32ToLua(lua_State* L, const zelcore::MatrixF32& matrix) {
  const auto& m = matrix.m;
  // The same row-major order GetMatrixF32FromLua reads, so a matrix passed out and read back keeps
  // its layout.
  return ConstructFromNumbers(L, "zellua_CreateNewMatrixF32", m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2],
                         m[2][0], m[2][1], m[2][2]);
}

}  // namespace zellua::limner
