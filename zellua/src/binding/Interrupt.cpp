#include "zellua/binding/Interrupt.h"

#include <atomic>

extern "C" {
#include <lauxlib.h>
}

namespace zellua::binding {

namespace {

// Set from a signal handler, so lock-free: the reason while an interruption is in force (null
// otherwise), and whether the hook has raised since it was set.
std::atomic<const char*> gReason{nullptr};
std::atomic<bool> gRaised{false};
static_assert(std::atomic<const char*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

constexpr int kHookMask = LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT;

// The hook's way to raise. A Lua error raised with lua_error first runs the message handler of the
// protected call it ends, and Lua runs that handler with hooks off: an xpcall handler that loops
// would never be stopped. A memory error runs no handler, so the hook raises one: for the time of
// one allocation the state's allocator is swapped for one that refuses the first new block asked
// for, and the hook asks for a block. Frees and resizes of existing blocks go through unchanged.
struct Allocator {
  lua_Alloc function = nullptr;
  void* data = nullptr;
  bool refused = false;
};
Allocator gAllocator;  // the main thread's, for one raise

void* RefuseFirstBlock(void*, void* block, size_t oldSize, size_t size) {
  if (block == nullptr && size > 0 && !gAllocator.refused) {
    gAllocator.refused = true;
    return nullptr;
  }
  return gAllocator.function(gAllocator.data, block, oldSize, size);
}

// The swap, for the life of the scope: the state's own allocator is back however the scope ends,
// also when an error leaves it, the refusal's or one that a finaliser run by the allocation raised
// before any block was refused. Nothing outside the hook ever sees the swap.
class FirstBlockRefused {
 public:
  explicit FirstBlockRefused(lua_State* L) : mState(L) {
    void* data = nullptr;
    const lua_Alloc function = lua_getallocf(L, &data);
    gAllocator = {function, data, false};
    lua_setallocf(L, RefuseFirstBlock, nullptr);
  }
  ~FirstBlockRefused() { lua_setallocf(mState, gAllocator.function, gAllocator.data); }
  FirstBlockRefused(const FirstBlockRefused&) = delete;
  FirstBlockRefused& operator=(const FirstBlockRefused&) = delete;

 private:
  lua_State* const mState;
};

void InterruptHook(lua_State* L, lua_Debug*) {
  const char* reason = gReason.load();
  if (reason == nullptr) {
    // A coroutine that inherited the hook after the interruption ended: it runs on.
    lua_sethook(L, nullptr, 0, 0);
    return;
  }
  gRaised.store(true);
  {
    const FirstBlockRefused refusing(L);
    // A new block, which is refused: Lua raises its memory error from here (or from a finaliser
    // that this allocation runs, which gets the refusal first).
    lua_newuserdata(L, 0);
  }
  // A finaliser caught the refusal: the hook raises as it can.
  luaL_error(L, "interrupted: %s", reason);
}

}  // namespace

void InterruptLua(lua_State* L, const char* reason) {
  gReason.store(reason);
  // Count 1 with calls and returns, as the standalone interpreter sets it: the next thing the
  // state does raises, whether it runs an instruction or enters or leaves a function.
  if (L != nullptr) lua_sethook(L, InterruptHook, kHookMask, 1);
}

bool LuaInterrupted() { return gReason.load() != nullptr; }

bool EndLuaInterruption(lua_State* L) {
  if (L != nullptr && lua_gethook(L) == InterruptHook) lua_sethook(L, nullptr, 0, 0);
  gReason.store(nullptr);
  return gRaised.exchange(false);
}

}  // namespace zellua::binding
