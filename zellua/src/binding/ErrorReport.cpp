/*
 * Turns a Lua error value into report text and hands dropped errors to one process-wide repeat
 * counter. Strings and numbers are read directly. Any other value gets its __tostring text from a
 * cached function run under lua_pcall, so a missing or failing metamethod falls back to naming the
 * value's type. Reporting and flushing swallow C++ exceptions, so callers carry on.
 */
#include "zellua/binding/ErrorReport.h"

#include <cstdio>

extern "C" {
#include <lauxlib.h>
}

#include "CachedFunction.h"
#include "zelwebview/RepeatedReports.h"
#include "zelwebview/ReportText.h"

namespace zellua::binding {

namespace {

// Every report of a dropped Lua error, for the process.
zelwebview::RepeatedReports& Reports() {
  static zelwebview::RepeatedReports reports("Lua error in ");
  return reports;
}

// The protected half of ErrorValueText: the __tostring text of argument 1.
int CallToString(lua_State* L) {
  if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) lua_pushnil(L);
  return 1;
}

const char kCallToStringKey = 0;

}  // namespace

std::string ErrorValueText(lua_State* L, int index) {
  // A relative index is made absolute first, because the function and value pushed below would
  // shift it: with top 5, index -1 becomes 5. Pseudo-indices are left as they are.
  index = index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return zelwebview::ReportText(std::string_view(text, length));
    }
    case LUA_TNUMBER: {
      char number[64];
      std::snprintf(number, sizeof number, LUA_NUMBER_FMT, lua_tonumber(L, index));
      return number;
    }
    default:
      break;
  }
  std::string text;
  // Room for the cached function, the copied value and its one result; without it the type-name
  // fallback is used.
  if (lua_checkstack(L, 3)) {
    const int top = lua_gettop(L);
    if (detail::PushCachedFunction(L, &kCallToStringKey, CallToString)) {
      lua_pushvalue(L, index);
      if (lua_pcall(L, 1, 1, 0) != 0) lua_pushnil(L);
    }
    if (lua_type(L, -1) == LUA_TSTRING) {
      std::size_t length = 0;
      const char* s = lua_tolstring(L, -1, &length);
      text = zelwebview::ReportText(std::string_view(s, length));
    }
    lua_settop(L, top);
    if (!text.empty()) return text;
  }
  // Also reached when __tostring gives an empty string or a non-string.
  return std::string("(error object is a ") + lua_typename(L, lua_type(L, index)) + " value)";
}

void ReportError(const CallSite& site, const std::string& message, const std::string& traceback) {
  try {
    Reports().Report(site.Text(), message, traceback);
  } catch (...) {
    // A report that cannot be made (no memory) is given up; the caller goes on.
  }
}

void FlushRepeatedErrors() {
  try {
    Reports().Flush();
  } catch (...) {
  }
}

}  // namespace zellua::binding
