// Test hooks for the reports of dropped Lua errors: what the trace log holds of them and its
// bytes, the count of repeats, and the host's idle hook run on demand.
#include <string>

#include "FennickModel.h"
#include "TestHooks.h"
#include "zelcore/testing.h"
#include "zellua/binding/ErrorReport.h"

namespace {

// errorReports([text]) → the reports in the trace log (those that contain the text), oldest first.
int errorReports(lua_State* L) {
  const char* text = luaL_optstring(L, 1, "");
  lua_newtable(L);
  int index = 0;
  for (const std::string& line : zelcore::testing::TraceLog()) {
    if (line.rfind("Lua error in ", 0) != 0 || line.find(text) == std::string::npos) continue;
    lua_pushlstring(L, line.data(), line.size());
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

// traceLogBytes() → the bytes the trace log keeps, and its bound.
int traceLogBytes(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(zelcore::testing::TraceLog().Bytes()));
  lua_pushnumber(L, static_cast<lua_Number>(zelcore::testing::TraceLog().ByteBound()));
  return 2;
}

// Reports the repeats counted so far, as at shutdown.
int flushErrorReports(lua_State*) {
  zellua::binding::FlushRepeatedErrors();
  return 0;
}

// Runs the idle hook once, as an idle turn of the event loop does.
int runIdleHook(lua_State* L) {
  fennick::FennickModel::DoIdle(L);
  return 0;
}

const luaL_Reg kFunctions[] = {{"errorReports", errorReports},
                               {"flushErrorReports", flushErrorReports},
                               {"traceLogBytes", traceLogBytes},
                               {"runIdleHook", runIdleHook},
                               {nullptr, nullptr}};
const glimmet::testing::TestHooks kHooks(kFunctions);

}  // namespace
