#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "LuaSleep.h"
#include "QuitHandling.h"

namespace fennick {

namespace {

// A day: longer blocks are clamped so that no value can overflow the clock.
constexpr double kMaxSleepSeconds = 24.0 * 60 * 60;

// Blocks until the time, or until a quit request comes, whichever thread it lands on: the
// request's descriptor becomes readable and the wait ends at once (the request then interrupts
// the script that slept).
void SleepUntil(std::chrono::system_clock::time_point until) {
  pollfd quit{QuitPendingDescriptor(), POLLIN, 0};
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::system_clock::now()).count();
    if (left <= 0) return;
    // A negative descriptor is not waited on: the poll is a plain wait.
    const int ready = poll(&quit, 1, static_cast<int>(std::min<decltype(left)>(left, INT_MAX)));
    if (ready > 0) return;
  }
}

}  // namespace

int lua_sleep(lua_State* L) {
  double seconds = luaL_checknumber(L, 1);
  if (std::isnan(seconds) || seconds < 0) seconds = 0;
  if (seconds > kMaxSleepSeconds) seconds = kMaxSleepSeconds;
  const auto whole = std::chrono::seconds(static_cast<long long>(std::trunc(seconds)));
  if (whole.count() > 0) SleepUntil(std::chrono::system_clock::now() + whole);
  return 0;
}

}  // namespace fennick
