// "zelLocale": the application's running language.
#include "zelcore/Locale.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Text.h"
#include "zellua/zellua.h"

namespace zellua::core {

namespace {

const char* const kZelLuaLocaleMetaTableName = "zellua.zelLocale";
const char* const kZelLuaLocaleClassName = "zelLocale";

// Pushes the application's running language as a UTF-8 string.
int ApplicationLanguage(lua_State* L) {
  return binding::PushUTF8(L, zelcore::Locale::ApplicationLangauge());
}

const luaL_Reg kFunctions[] = {{"ApplicationLanguage", ApplicationLanguage}, {nullptr, nullptr}};

// A metatable name is passed, but with a null method table there is nothing to call on a userdata,
// and only the one function is exposed.
int OpenLocale(lua_State* L) {
  return binding::OpenModule(L, kZelLuaLocaleMetaTableName, nullptr, kZelLuaLocaleClassName, kFunctions);
}

}  // namespace

}  // namespace zellua::core

ZELLUA_OPENER(luaopen_zellua_zelLocale, zellua::core::OpenLocale)
