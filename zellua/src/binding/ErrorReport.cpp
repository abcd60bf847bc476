#include "zellua/binding/ErrorReport.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

extern "C" {
#include <lauxlib.h>
}

#include "CachedFunction.h"
#include "zelcore/Trace.h"

namespace zellua::binding {

namespace {

using Clock = std::chrono::steady_clock;

// How often a message that keeps coming is reported again with its count.
constexpr auto kRepeatInterval = std::chrono::seconds(5);
// How many distinct messages are remembered; beyond that the oldest go, so that a script raising a
// new text on every idle turn keeps memory bounded.
constexpr std::size_t kRemembered = 256;

struct Seen {
  Clock::time_point reported;
  unsigned long repeats = 0;
  unsigned long long order = 0;
};

struct Reports {
  // Keyed by where and message.
  std::map<std::pair<std::string, std::string>, Seen> seen;
  unsigned long long next = 0;
};

Reports& State() {
  static Reports reports;
  return reports;
}

void Write(const std::string& line) { zelcore::trace::Write(line); }

std::string RepeatLine(const std::pair<std::string, std::string>& key, unsigned long repeats) {
  return "Lua error in " + key.first + " repeated " + std::to_string(repeats) +
         (repeats == 1 ? " more time: " : " more times: ") + key.second;
}

void ForgetOldest(Reports& reports) {
  auto oldest = reports.seen.begin();
  for (auto it = reports.seen.begin(); it != reports.seen.end(); ++it)
    if (it->second.order < oldest->second.order) oldest = it;
  if (oldest->second.repeats > 0) Write(RepeatLine(oldest->first, oldest->second.repeats));
  reports.seen.erase(oldest);
}

// The protected half of ErrorValueText: the __tostring text of argument 1.
int CallToString(lua_State* L) {
  if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) lua_pushnil(L);
  return 1;
}

const char kCallToStringKey = 0;

}  // namespace

std::string CallSite::Text() const {
  std::string text = what != nullptr ? what : "a Lua function";
  if (name != nullptr) {
    text += ' ';
    text += name;
  }
  if (describe != nullptr) {
    text += " of ";
    describe(object, text);
  }
  return text;
}

std::string ErrorValueText(lua_State* L, int index) {
  index = index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return std::string(text, length);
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
  if (lua_checkstack(L, 3)) {
    const int top = lua_gettop(L);
    if (detail::PushCachedFunction(L, &kCallToStringKey, CallToString)) {
      lua_pushvalue(L, index);
      if (lua_pcall(L, 1, 1, 0) != 0) lua_pushnil(L);
    }
    if (lua_type(L, -1) == LUA_TSTRING) {
      std::size_t length = 0;
      const char* s = lua_tolstring(L, -1, &length);
      text.assign(s, length);
    }
    lua_settop(L, top);
    if (!text.empty()) return text;
  }
  return std::string("(error object is a ") + lua_typename(L, lua_type(L, index)) + " value)";
}

void ReportError(const CallSite& site, const std::string& message, const std::string& traceback) {
  try {
    Reports& reports = State();
    auto key = std::make_pair(site.Text(), message);
    const Clock::time_point now = Clock::now();
    const auto found = reports.seen.find(key);
    if (found != reports.seen.end()) {
      Seen& seen = found->second;
      ++seen.repeats;
      seen.order = ++reports.next;
      if (now - seen.reported >= kRepeatInterval) {
        Write(RepeatLine(found->first, seen.repeats));
        seen.repeats = 0;
        seen.reported = now;
      }
      return;
    }
    std::string line = "Lua error in " + key.first + ": " + message;
    if (!traceback.empty()) line += "\n" + traceback;
    Write(line);
    if (reports.seen.size() >= kRemembered) ForgetOldest(reports);
    reports.seen.emplace(std::move(key), Seen{now, 0, ++reports.next});
  } catch (...) {
    // A report that cannot be made (no memory) is given up; the caller goes on.
  }
}

void FlushRepeatedErrors() {
  try {
    Reports& reports = State();
    for (const auto& [key, seen] : reports.seen)
      if (seen.repeats > 0) Write(RepeatLine(key, seen.repeats));
    reports.seen.clear();
  } catch (...) {
  }
}

}  // namespace zellua::binding
