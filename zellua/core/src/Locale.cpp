// "zelLocale": the application's running language.
#include "zelcore/Locale.h"
#include "zellua/binding/Module.h"
#include "zellua/zellua.h"

namespace zellua::core {

namespace {

const char* const kZelLuaLocaleMetaTableName = "zellua.zelLocale";
const char* const kZelLuaLocaleClassName = "zelLocale";

int ApplicationLanguage(lua_State* L) {
  const std::string language = zelcore::UTF16to8(zelcore::Locale::ApplicationLangauge());
  lua_pushlstring(L, language.data(), language.size());
  return 1;
}

const luaL_Reg kFunctions[] = {{"ApplicationLanguage", ApplicationLanguage}, {nullptr, nullptr}};

int OpenLocale(lua_State* L) {
  binding::ModuleSpec spec;
  spec.metaTableName = kZelLuaLocaleMetaTableName;
  spec.className = kZelLuaLocaleClassName;
  spec.functions = kFunctions;
  return binding::OpenModule(L, spec);
}

}  // namespace

}  // namespace zellua::core

ZELLUA_OPENER(luaopen_zellua_zelLocale, zellua::core::OpenLocale)
