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
// would never be stopped. A memory error runs no handler, so the hook raises one: the state's
// allocator is swapped for one that refuses the next new block and then puts the allocator back,
// and the hook asks for a block. Frees and resizes of existing blocks go through unchanged.
struct Allocator {
  lua_State* state = nullptr;
  lua_Alloc function = nullptr;
  void* data = nullptr;
};
Allocator gAllocator;  // the main thread's, for one raise

void* RefuseNextBlock(void*, void* block, size_t oldSize, size_t size) {
  if (block == nullptr && size > 0) {
    lua_setallocf(gAllocator.state, gAllocator.function, gAllocator.data);
    return nullptr;
  }
  return gAllocator.function(gAllocator.data, block, oldSize, size);
}

void InterruptHook(lua_State* L, lua_Debug*) {
  const char* reason = gReason.load();
  if (reason == nullptr) {
    // A coroutine that inherited the hook after the interruption ended: it runs on.
    lua_sethook(L, nullptr, 0, 0);
    return;
  }
  gRaised.store(true);
  void* data = nullptr;
  const lua_Alloc allocator = lua_getallocf(L, &data);
  if (allocator != RefuseNextBlock) {
    gAllocator = {L, allocator, data};
    lua_setallocf(L, RefuseNextBlock, nullptr);
  }
  // A new block, which is refused: Lua raises its memory error from here (or from a finaliser
  // that this allocation runs, which gets the refusal first).
  lua_newuserdata(L, 0);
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
  // A finaliser that the hook's allocation ran may have raised before any block was refused.
  if (L != nullptr && lua_getallocf(L, nullptr) == RefuseNextBlock)
    lua_setallocf(L, gAllocator.function, gAllocator.data);
  gReason.store(nullptr);
  return gRaised.exchange(false);
}

}  // namespace zellua::binding
