// Test hooks for the binding library's exported openers: the ones the built library really
// exports, and the ones its public header declares.
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ExportedSymbols.h"
#include "TestHooks.h"
#include "zellua/zellua.h"

namespace {

// The module name of an opener: its name without "luaopen_", with dots for underscores.
std::string ModuleName(std::string opener) {
  opener.erase(0, std::string("luaopen_").size());
  for (char& c : opener)
    if (c == '_') c = '.';
  return opener;
}

int PushModuleNames(lua_State* L, const std::vector<std::string>& openers) {
  lua_createtable(L, static_cast<int>(openers.size()), 0);
  int index = 0;
  for (const std::string& opener : openers) {
    const std::string name = ModuleName(opener);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

// exportedModules() → the module names of the luaopen_ functions the loaded binding library
// exports, sorted.
int exportedModules(lua_State* L) {
  const std::string library = glimmet::testing::SharedObjectOf(reinterpret_cast<const void*>(&luaopen_zellua));
  return PushModuleNames(L, glimmet::testing::ExportedFunctions(library, "luaopen_"));
}

// declaredModules() → the module names of the openers the binding library's header declares,
// sorted.
int declaredModules(lua_State* L) {
  std::ifstream in(GLIMMET_SOURCE_DIR "/zellua/include/zellua/zellua.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string header = text.str();
  std::vector<std::string> openers;
  const std::regex declaration(R"(\bint (luaopen_[A-Za-z0-9_]+)\(lua_State\* L\);)");
  for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
    openers.push_back((*it)[1]);
  std::sort(openers.begin(), openers.end());
  return PushModuleNames(L, openers);
}

const luaL_Reg kFunctions[] = {
    {"exportedModules", exportedModules}, {"declaredModules", declaredModules}, {nullptr, nullptr}};
const glimmet::testing::TestHooks kHooks(kFunctions);

}  // namespace
