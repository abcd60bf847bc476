#include "LuaInitializer.h"

#include <cstdint>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "FileUtilsLua.h"
#include "LinkedLuaModules.h"
#include "LuaSleep.h"
#include "LuaStackDump.h"
#include "QuitHandling.h"
#include "QuitPhase.h"
#include "SecurityLua.h"
#include "StringUtilsLua.h"
#include "UlmLibLua.h"
#include "UtilitiesLua.h"
#include "ZeroconfLua.h"
#include "websocketpplua/WebSocketsLua.h"
#include "zelcore/Files.h"
#include "zelcore/Trace.h"
#include "zellua/binding/ErrorReport.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/ScriptDirs.h"
#include "zellua/utility/RegularFile.h"
#include "zellua/zellua.h"

namespace fennick {

namespace {

zelcore::Dir sLuaSocketScriptsDir;
zelcore::Dir sLuaSecScriptsDir;

using Opener = void (*)(lua_State*);

void OpenLogging(lua_State* L) { zellua::LoggingUtils::InitLua(L); }
void OpenUtilities(lua_State* L) { luaopen_utilitieslua(L); }
void OpenZeroconf(lua_State* L) { luaopen_zeroconflua(L); }
void OpenSecurity(lua_State* L) { luaopen_securitylua(L); }
void OpenStringUtils(lua_State* L) { luaopen_stringutilslua(L); }
void OpenFileUtils(lua_State* L) { luaopen_fileutilslua(L); }
void OpenUlmLib(lua_State* L) { luaopen_ulmliblua(L); }
void OpenIdentityBridge(lua_State* L) { ::InitLua(L); }
void OpenWebSockets(lua_State* L) { websocketslua::InitLua(L); }

// The binding library's root table, and right after it the searcher for script modules kept as
// resources, which require 'externalinit' relies on.
void OpenBindingLibrary(lua_State* L) {
  zellua::InitLua(L);
  zellua::InitEmbeddedCodeLoader(L);
}

// The keychain and the application object, which scripts reach without a require.
void OpenKeychain(lua_State* L) { luaopen_zellua_keychain(L); }
void OpenAppModule(lua_State* L) { luaopen_zellua_arx_app(L); }

struct Step {
  // What the main thread does while the step runs, and in the report of an error it raises: "the
  // opener of <what>".
  QuitPhase phase;
  Opener open;
};

// The native modules, in the order they are opened, and then the environment with the boot
// scripts.
constexpr Step kSteps[] = {
    {{"the opener of zelLogging", false}, OpenLogging},
    {{"the opener of utilitieslua", false}, OpenUtilities},
    {{"the opener of zeroconf", false}, OpenZeroconf},
    {{"the opener of VySecurity", false}, OpenSecurity},
    {{"the opener of VyStringUtils", false}, OpenStringUtils},
    {{"the opener of VyFileUtils", false}, OpenFileUtils},
    {{"the opener of ulmliblua", false}, OpenUlmLib},
    {{"the identity bridge's start", false}, OpenIdentityBridge},
    {{"the opener of the websocket module", false}, OpenWebSockets},
    {{"the opener of socket.core", false}, OpenSocketCore},
    {{"the opener of mime.core", false}, OpenMimeCore},
    {{"the opener of ssl.core", false}, OpenSslCore},
    {{"the opener of ssl.context", false}, OpenSslContext},
    {{"the opener of zellua", false}, OpenBindingLibrary},
    {{"the opener of zellua.keychain", false}, OpenKeychain},
    {{"the opener of zellua.arx.app", false}, OpenAppModule},
    {{"the script environment", false}, LuaInitializer::LoadEnvironment},
};

// The UTF-8 path of a folder with a trailing "/".
std::string FolderPath(const zelcore::Dir& dir) {
  std::string path = zelcore::UTF16to8(zelcore::File(dir, u"").FullPath());
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

void SetGlobalString(lua_State* L, const char* name, const std::string& value) {
  lua_pushlstring(L, value.data(), value.size());
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void setLuaPath(lua_State* L, const std::string& dir) {
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "path");
  const std::string old = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  const std::string path = ";" + dir + "?.lua;" + old;
  lua_pushlstring(L, path.data(), path.size());
  lua_setfield(L, -2, "path");
  lua_pop(L, 1);
}

void PrependFrameworksToCPath(lua_State* L) {
  const zelcore::Dir frameworks(zelcore::Dir::AppDir(), u"Frameworks");
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "cpath");
  const std::string old = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  const std::string cpath = ";" + zelcore::UTF16to8(frameworks.FullPath()) + "/?.framework/?;" + old;
  lua_pushlstring(L, cpath.data(), cpath.size());
  lua_setfield(L, -2, "cpath");
  lua_pop(L, 1);
}

// Runs the chunk on top of the stack (or reports the load error there) for the boot script named
// by what, which names the file by its full path: Lua cuts chunk names to 60 characters. Its error
// is reported with the traceback, and start-up goes on without the script.
void RunBootScript(lua_State* L, int loadStatus, const std::string& what) {
  const zellua::binding::CallSite site{what.c_str()};
  if (loadStatus != 0) {
    zellua::binding::ReportError(site, zellua::binding::ErrorValueText(L, -1));
    lua_pop(L, 1);
    return;
  }
  zellua::binding::RunProtected(L, site, 1, [](lua_State* S) { lua_call(S, 0, 0); });
}

// What Lua's file loader compiles of a file's bytes: a first line that starts with "#" (as in
// "#!/usr/bin/env lua") is skipped but for its line end, so that the lines keep their numbers; a
// precompiled chunk after such a line is taken from its first byte.
void SkipCommentLine(std::string& source) {
  if (source.empty() || source[0] != '#') return;
  source.erase(0, source.find('\n'));  // the whole text when it has no line end
  if (source.size() > 1 && source[1] == LUA_SIGNATURE[0]) source.erase(0, 1);
}

// Runs "bootstrap.lua" of the scripts folder. A file that does not load is not run.
void RunBootstrap(lua_State* L, const zelcore::Dir& scriptsDir) {
  std::string folder = zelcore::UTF16to8(zelcore::File(scriptsDir, u"").FullPath());
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string file = folder + "/bootstrap.lua";
  // Read as a regular file of a sane size only: a pipe or a device in its place must neither hold
  // start-up up nor feed it without end. The chunk is loaded and named as the file loader would.
  constexpr std::uint64_t kMaxScriptBytes = std::uint64_t{64} << 20;
  std::string source;
  const bool read = zellua::utility::ReadRegularFile(file, kMaxScriptBytes, source);
  if (read) SkipCommentLine(source);
  const int status = read ? luaL_loadbuffer(L, source.data(), source.size(), ("@" + file).c_str())
                          : (lua_pushfstring(L, "cannot read %s: not a readable regular file of at most 64 MB",
                                             file.c_str()),
                             LUA_ERRFILE);
  const QuitPhaseScope phase(kBootScriptPhase);
  RunBootScript(L, status, "the boot script " + file);
}

void RequireExternalInit(lua_State* L) {
  const zelcore::Dir scripts(zelcore::Dir::PackageDir(), u"scripts");
  const zelcore::File file(scripts, u"externalinit.lua");
  // A quit request while "bootstrap.lua" ran leaves the rest of start-up out.
  if (!file.Exists() || QuitRequested()) return;
  const QuitPhaseScope phase(kExternalInitPhase);
  RunBootScript(L, luaL_loadstring(L, "require 'externalinit'"),
                "the boot script " + zelcore::UTF16to8(file.FullPath()) + " (require 'externalinit')");
}

}  // namespace

// Each step runs in a protected call of its own: a step that raises (out of memory, a C++
// exception, a script's metatable on the globals) is reported, and start-up goes on with the next
// one; the stack is left as it was. A quit request ends start-up after the step it came in.
void LuaInitializer::Init(lua_State* L, zelworkspace::Workspace*) {
  for (const Step& step : kSteps) {
    if (QuitRequested()) return;
    const QuitPhaseScope phase(step.phase);
    zellua::binding::RunProtected(L, zellua::binding::CallSite{step.phase.label}, step.open);
  }
}

void LuaInitializer::LoadEnvironment(lua_State* L) {
  const zelcore::Dir scriptsDir = zel::lua::utility::GetLuaScriptsDir("");
  if (!scriptsDir.Exists()) return;
  SetGlobalString(L, "SOURCE_ROOT", FolderPath(scriptsDir));

  const zelcore::Dir projectDir = zel::lua::utility::GetProjectBaseDir();
  if (projectDir.Exists()) {
    SetGlobalString(L, "PROJECT_ROOT", FolderPath(projectDir));
    SetGlobalString(L, "PATH_SEPARATOR", "/");
    lua_pushboolean(L, false);
    lua_setfield(L, LUA_GLOBALSINDEX, "DEBUG_SUPPORT");
    zellua::binding::PushProtectedFunction(L, lua_sleep);
    lua_setfield(L, LUA_GLOBALSINDEX, "sleep");
    UpdateRequirePath(L);
    RunBootstrap(L, scriptsDir);
    RequireExternalInit(L);
  }
  DumpLuaStackToConsole(L, 1, true, false);
}

void LuaInitializer::UpdateRequirePath(lua_State* L) {
  const zelcore::Dir scriptsDir = zel::lua::utility::GetLuaScriptsDir("");
  if (sLuaSocketScriptsDir.FullPath().empty()) sLuaSocketScriptsDir = scriptsDir;
  if (sLuaSecScriptsDir.FullPath().empty()) sLuaSecScriptsDir = scriptsDir;
  for (const zelcore::Dir& dir : {scriptsDir, zel::lua::utility::GetCommonLuaScriptsDir(""), sLuaSocketScriptsDir,
                                  sLuaSecScriptsDir}) {
    if (dir.Exists()) setLuaPath(L, FolderPath(dir));
  }
  PrependFrameworksToCPath(L);
}

}  // namespace fennick
