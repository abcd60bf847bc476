#include "zellua/binding/ProtectedCall.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "CachedFunction.h"
#include "zellua/binding/ErrorReport.h"
#include "zellua/binding/Interrupt.h"
#include "zellua/binding/Protected.h"
#include "zelwebview/ReportText.h"

namespace zellua::binding::detail {

namespace {

// The traceback taken by the message handler of the innermost protected call that is running.
// Everything Lua runs on the main thread, and a nested protected call puts back the one it
// found, so one slot per thread serves them all.
//
// It holds whole lines only: a line that would not fit is left out with the rest, and "\n\t..."
// (Lua's own mark of levels left out) ends the text instead, so a traceback is at most kCapacity
// bytes however deep or long-named the stack.
struct Traceback {
  static constexpr std::size_t kCapacity = 2048;
  static constexpr int kLevels = 16;
  static constexpr char kLeftOut[] = "\n\t...";
  // Only the first length bytes are text; the rest is left as it is, since clearing it on every
  // call would cost more than most calls.
  char text[kCapacity];
  std::size_t length = 0;
  bool full = false;

  // Appends the formatted line when it fits with room left for the mark, the mark otherwise.
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

void Traceback::Line(const char* format, ...) {
  if (full) return;
  char line[256];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (written < 0) return;
  const std::size_t size = std::min(sizeof line - 1, static_cast<std::size_t>(written));
  if (length + size + sizeof kLeftOut <= kCapacity) {
    std::memcpy(text + length, line, size);
    length += size;
    return;
  }
  std::memcpy(text + length, kLeftOut, sizeof kLeftOut - 1);
  length += sizeof kLeftOut - 1;
  full = true;
}

thread_local Traceback* tTraceback = nullptr;

// How many of these calls run; read from other threads and signal handlers. Its one writer is the
// thread that runs Lua, so it needs no read-modify-write.
std::atomic<int> gRunning{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Lua names a function by the variable or field it was called through, which a script may make as
// long as it likes: a name is cut to this many bytes, before a character, and marked "...".
constexpr std::size_t kNameBytes = 128;

int NameLength(const char* name) {
  return static_cast<int>(zelwebview::CharacterBoundary(std::string_view(name, strnlen(name, kNameBytes + 1)), kNameBytes));
}

// The stack of the running call as debug.traceback words it, written into the fixed buffer (no
// allocation, so nothing here can raise).
void TakeTraceback(lua_State* L, Traceback& traceback) {
  traceback.Line("stack traceback:");
  lua_Debug ar;
  int level = 1;
  for (; level <= Traceback::kLevels && lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "Snl", &ar);
    char where[96];
    if (ar.currentline > 0)
      std::snprintf(where, sizeof where, "%s:%d:", ar.short_src, ar.currentline);
    else
      std::snprintf(where, sizeof where, "%s:", ar.short_src);
    if (*ar.namewhat != '\0') {
      const int length = NameLength(ar.name);
      traceback.Line("\n\t%s in function '%.*s%s'", where, length, ar.name, ar.name[length] != '\0' ? "..." : "");
    } else if (*ar.what == 'm') {
      traceback.Line("\n\t%s in main chunk", where);
    } else if (*ar.what == 'C' || *ar.what == 't') {
      traceback.Line("\n\t%s ?", where);
    } else {
      traceback.Line("\n\t%s in function <%s:%d>", where, ar.short_src, ar.linedefined);
    }
  }
  if (lua_getstack(L, level, &ar)) traceback.Line("\n\t...");
}

// The message handler: takes the traceback and gives the error value back unchanged, so that what
// the caller reads in the result's place is what the script raised.
int CaptureTraceback(lua_State* L) {
  if (Traceback* traceback = tTraceback; traceback != nullptr && traceback->length == 0)
    TakeTraceback(L, *traceback);
  lua_settop(L, 1);
  return 1;
}

// The protected call's function: runs the work handed to it as its first argument (a light
// userdata, so that a script's call hook, which runs before this function does and may start
// protected work of its own, cannot change which work this call runs). A C++ exception becomes a
// Lua error once its handler is left; Lua's own error goes through untouched.
int RunWork(lua_State* L) {
  auto* work = static_cast<ProtectedWork*>(lua_touserdata(L, 1));
  lua_remove(L, 1);
  char message[kMessageCapacity];
  bool failed = false;
  try {
    work->run(work->body, L);
  } catch (void*) {
    throw;
  } catch (const std::exception& e) {
    std::snprintf(message, sizeof message, "%s", e.what());
    failed = true;
  } catch (...) {
    std::snprintf(message, sizeof message, "unknown C++ exception");
    failed = true;
  }
  if (failed) {
    lua_pushstring(L, message);
    return lua_error(L);
  }
  return 0;
}

const char kRunWorkKey = 0;
const char kCaptureTracebackKey = 0;

// Puts the message handler that takes the traceback at the index; false, with nothing pushed, when
// it cannot be made. The caller has made room for it.
bool InsertTracebackHandler(lua_State* L, int index) {
  if (!PushCachedFunction(L, &kCaptureTracebackKey, CaptureTraceback)) return false;
  lua_insert(L, index);
  return true;
}

// lua_pcall with the handler at the index (0 for none), whose failure is reported from the site
// with the traceback the handler took, unless an interruption (Interrupt.h) made it fail. Leaves
// what lua_pcall leaves, the handler included.
int TracedPCall(lua_State* L, int arguments, int results, int handler, const CallSite& site) {
  Traceback traceback;
  Traceback* const outer = tTraceback;
  tTraceback = &traceback;
  const int running = gRunning.load(std::memory_order_relaxed);
  gRunning.store(running + 1, std::memory_order_relaxed);
  const int status = lua_pcall(L, arguments, results, handler);
  gRunning.store(running, std::memory_order_relaxed);
  tTraceback = outer;
  if (status != 0 && !LuaInterrupted())
    ReportError(site, ErrorValueText(L, -1), std::string(traceback.text, traceback.length));
  return status;
}

}  // namespace

Outcome RunProtectedWork(lua_State* L, const CallSite& site, int arguments, ProtectedWork& work) {
  Outcome outcome;
  const int top = lua_gettop(L) - arguments;
  if (!lua_checkstack(L, LUA_MINSTACK + 3) || !InsertTracebackHandler(L, top + 1) ||
      !PushCachedFunction(L, &kRunWorkKey, RunWork)) {
    lua_settop(L, top);
    return outcome;
  }
  // handler, function, the work, then the arguments.
  lua_insert(L, top + 2);
  lua_pushlightuserdata(L, &work);
  lua_insert(L, top + 3);
  const int status = TracedPCall(L, arguments + 1, 0, top + 1, site);
  if (status == 0) {
    outcome.status = Outcome::kDone;
  } else {
    outcome.status = Outcome::kFailed;
    outcome.errorTruth = lua_toboolean(L, -1) != 0;
  }
  lua_settop(L, top);
  return outcome;
}

}  // namespace zellua::binding::detail

namespace zellua::binding {

int ProtectedCallsRunning() { return detail::gRunning.load(std::memory_order_relaxed); }

int ReportingPCall(lua_State* L, int arguments, int results, const CallSite& site) {
  const int function = lua_gettop(L) - arguments;
  // The handler takes the traceback and hands the error value back as it is, so the call's outcome
  // is the plain call's. Without room for it the call runs without one, and the report without a
  // traceback.
  const bool handled = lua_checkstack(L, 2) && detail::InsertTracebackHandler(L, function);
  const int status = detail::TracedPCall(L, arguments, results, handled ? function : 0, site);
  if (handled) lua_remove(L, function);
  return status;
}

}  // namespace zellua::binding
