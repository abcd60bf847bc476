// "zellua.core.Keychain": passwords in the system keychain, each item named by two names.
#include <cstring>
#include <string>

#include "zelcore/Keychain.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Text.h"
#include "zellua/zellua.h"

namespace zellua::core {

namespace {

// With no methods, this name serves only as the module's name in OpenModule.
const char* const kZelLuaKeychainClassName = "zellua.core.Keychain";
// When the keychain gives back an empty password, GetPassword returns nil and then this text, so
// an item stored with an empty password cannot be told apart from a missing one.
const char* const kNoPassword = "No password found";

// The string argument up to its first NUL byte, as 7-bit text.
zelcore::UTF16String AsciiText(const char* text) { return zelcore::AsciiToUTF16(std::string(text, std::strlen(text))); }

int GetPassword(lua_State* L) {
  const char* first = luaL_checkstring(L, 1);
  const char* second = luaL_checkstring(L, 2);
  const std::string password =
      zelcore::UTF16to8(zelcore::utility::Keychain::GetPassword(AsciiText(first), AsciiText(second)));
  if (password.empty()) {
    lua_pushnil(L);
    lua_pushstring(L, kNoPassword);
    return 2;
  }
  return binding::PushString(L, password);
}

// The password is cut at its first NUL byte and read as 7-bit text, like the two names. The result
// is the keychain's boolean.
int SetPassword(lua_State* L) {
  const char* first = luaL_checkstring(L, 1);
  const char* second = luaL_checkstring(L, 2);
  const char* password = luaL_checkstring(L, 3);
  lua_pushboolean(L, zelcore::utility::Keychain::SetPassword(AsciiText(first), AsciiText(second), AsciiText(password)));
  return 1;
}

// The result is the keychain's boolean for the removal.
int RemovePassword(lua_State* L) {
  const char* first = luaL_checkstring(L, 1);
  const char* second = luaL_checkstring(L, 2);
  lua_pushboolean(L, zelcore::utility::Keychain::RemovePassword(AsciiText(first), AsciiText(second)));
  return 1;
}

const luaL_Reg kFunctions[] = {{"GetPassword", GetPassword},
                               {"SetPassword", SetPassword},
                               {"RemovePassword", RemovePassword},
                               {nullptr, nullptr}};

// The module has only functions: no metatable name, methods or constants are passed.
int OpenKeychain(lua_State* L) {
  return binding::OpenModule(L, kZelLuaKeychainClassName, kFunctions);
}

}  // namespace

}  // namespace zellua::core

ZELLUA_OPENER(luaopen_zellua_keychain, zellua::core::OpenKeychain)
