#include "LinkedLuaModules.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>

int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_ssl_core(lua_State* L);
int luaopen_ssl_context(lua_State* L);
int luaopen_ssl_x509(lua_State* L);
int luaopen_ssl_config(lua_State* L);
}

#include <initializer_list>

#include "zellua/binding/Protected.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/binding/Userdata.h"

namespace fennick {

namespace {

using zellua::binding::OutsideMaker;

// LuaSec's makers of what holds the TLS library's objects (a context, a connection, a
// certificate) refuse while the state closes, as the binding library's own pushes do: Lua runs the
// finalisers of its state's userdata once, when the close begins, so what a finaliser made during
// the close would never be finalised and the TLS library's object never freed. Each module's table
// is found where it was recorded (package.loaded) or, for a connection's methods, in the __index
// of the metatable its opener registered.
void RefuseMakers(lua_State* L, const char* registryTable, const char* field,
                  std::initializer_list<OutsideMaker> makers) {
  const int top = lua_gettop(L);
  if (registryTable != nullptr) {
    lua_getfield(L, LUA_REGISTRYINDEX, registryTable);
  } else {
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    if (lua_istable(L, -1)) lua_getfield(L, -1, "loaded");
  }
  if (lua_istable(L, -1)) lua_getfield(L, -1, field);
  if (lua_istable(L, -1)) zellua::binding::RefuseMakersWhileClosing(L, -1, makers);
  lua_settop(L, top);
}

// The preload of the certificate module: its opener, then its maker refusing while the state
// closes.
int OpenCertificates(lua_State* L) {
  lua_settop(L, 1);
  lua_pushcfunction(L, luaopen_ssl_x509);
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  if (lua_istable(L, -1)) zellua::binding::RefuseMakersWhileClosing(L, -1, {{"load", "SSL:Certificate"}});
  return 1;
}

}  // namespace

void OpenAndRecord(lua_State* L, const char* name, lua_CFunction opener) {
  const int top = lua_gettop(L);
  lua_pushcfunction(L, opener);
  lua_pushstring(L, name);
  // Protected: an opener that fails must not unwind the host's start-up. Its failure is reported,
  // and the module is not recorded.
  const zellua::binding::CallSite site{"the opener of", nullptr, nullptr, name};
  if (zellua::binding::ReportingPCall(L, 1, 1, site) == 0 && !lua_isnil(L, -1)) {
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, name);
  }
  lua_settop(L, top);
}

namespace {

// The Lua half of LuaSec also requires the certificate and configuration modules of the same
// library; they are offered through package.preload so that require takes the linked copy.
void PreloadSslCompanions(lua_State* L) {
  const int top = lua_gettop(L);
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "preload");
  zellua::binding::PushProtectedFunction(L, OpenCertificates);
  lua_setfield(L, -2, "ssl.x509");
  lua_pushcfunction(L, luaopen_ssl_config);
  lua_setfield(L, -2, "ssl.config");
  lua_settop(L, top);
}

}  // namespace

void OpenSocketCore(lua_State* L) { OpenAndRecord(L, "socket.core", luaopen_socket_core); }
void OpenMimeCore(lua_State* L) { OpenAndRecord(L, "mime.core", luaopen_mime_core); }

void OpenSslCore(lua_State* L) {
  PreloadSslCompanions(L);
  OpenAndRecord(L, "ssl.core", luaopen_ssl_core);
  RefuseMakers(L, nullptr, "ssl.core", {{"create", "SSL:Connection"}});
  RefuseMakers(L, "SSL:Connection", "__index",
               {{"getpeercertificate", "SSL:Certificate"}, {"getpeerchain", "SSL:Certificate"}});
}

void OpenSslContext(lua_State* L) {
  OpenAndRecord(L, "ssl.context", luaopen_ssl_context);
  RefuseMakers(L, nullptr, "ssl.context", {{"create", "SSL:Context"}});
}

}  // namespace fennick
