#pragma once
// Text between Lua's UTF-8 strings and the framework's UTF-16 strings, for every module: the
// string-argument readers check the argument before any C++ object is made from it.
#include <cstddef>
#include <cstring>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "zelcore/Strings.h"

namespace zellua::binding {

// A string argument of its exact length (a number as its text; the auxiliary library's argument
// error for anything else).
inline std::string CheckString(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, index, &length);
  return std::string(text, length);
}

// The same, as UTF-16.
inline zelcore::UTF16String CheckText(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, index, &length);
  return zelcore::UTF8to16(text, length);
}

// A string or number as its UTF-16 text; any other value reads as empty, raising nothing.
inline zelcore::UTF16String ToText(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER
                         ? lua_tolstring(L, index, &length)
                         : nullptr;
  return text != nullptr ? zelcore::UTF8to16(text, length) : zelcore::UTF16String();
}

// Text up to its first NUL byte, as UTF-16.
inline zelcore::UTF16String WideText(const char* text) {
  return zelcore::UTF8to16(text, std::strlen(text));
}

// Pushes the text as a UTF-8 string of its exact length; returns 1.
int PushUTF8(lua_State* L, const zelcore::UTF16String& text);

// Pushes the bytes as a string of their exact length; returns 1.
inline int PushString(lua_State* L, const std::string& bytes) {
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

}  // namespace zellua::binding
