#include "StringUtilsLua.h"

#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "ByteCoding.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Results.h"
#include "zellua/binding/Text.h"

namespace fennick {

namespace {

using zellua::binding::PushNilAndMessage;
using zellua::binding::PushString;

// Reads the one argument every function takes and returns what code(input) pushed; a missing or
// nil argument gives nil and a message instead, another type than a string or number the
// argument error.
template <typename Code>
int WithInput(lua_State* L, Code code) {
  if (lua_gettop(L) < 1) return PushNilAndMessage(L, "not enough parameters, expected 1");
  if (lua_isnil(L, 1)) return PushNilAndMessage(L, "input was nil");
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  return code(std::string_view(text, length));
}

int lua_encodeBase64(lua_State* L) {
  return WithInput(L, [L](std::string_view input) { return PushString(L, coding::EncodeBase64(input)); });
}

// A character outside the alphabet gives no value at all.
int lua_decodeBase64(lua_State* L) {
  return WithInput(L, [L](std::string_view input) {
    const auto bytes = coding::DecodeBase64(input);
    return bytes ? PushString(L, *bytes) : 0;
  });
}

int lua_encodeHex(lua_State* L) {
  return WithInput(L, [L](std::string_view input) { return PushString(L, coding::EncodeHex(input)); });
}

int lua_decodeHex(lua_State* L) {
  return WithInput(L, [L](std::string_view input) { return PushString(L, coding::DecodeHex(input)); });
}

const luaL_Reg kStringUtilsFunctions[] = {
    {"encodeBase64", lua_encodeBase64},
    {"decodeBase64", lua_decodeBase64},
    {"encodeHex", lua_encodeHex},
    {"decodeHex", lua_decodeHex},
    {nullptr, nullptr},
};

int OpenStringUtils(lua_State* L) { return zellua::binding::OpenModule(L, "VyStringUtils", kStringUtilsFunctions); }

}  // namespace

}  // namespace fennick

ZELLUA_OPENER(luaopen_stringutilslua, fennick::OpenStringUtils)
