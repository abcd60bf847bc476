/*
 * Holds the main thread's phase and a count of its changes in lock-free atomics that a signal
 * handler or another thread may read; each SetQuitPhase swaps the pointer and bumps the count.
 */
#include "QuitPhase.h"

#include <atomic>

#include "zellua/binding/ProtectedCall.h"

namespace fennick {

namespace {

std::atomic<const QuitPhase*> gPhase{&kStartUpPhase};
std::atomic<unsigned> gChanges{0};
static_assert(std::atomic<const QuitPhase*>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free);

}  // namespace

const QuitPhase& SetQuitPhase(const QuitPhase& phase) {
  const QuitPhase* outer = gPhase.exchange(&phase);
  gChanges.fetch_add(1);
  return *outer;
}

const QuitPhase& CurrentQuitPhase() { return *gPhase.load(); }

unsigned QuitPhaseChanges() { return gChanges.load(); }

bool LuaRunsIn(const QuitPhase& phase) {
  // The event loop phase itself has runsLua false, so there Lua counts as running only while a
  // protected call is under way.
  return phase.runsLua || (&phase == &kEventLoopPhase && zellua::binding::ProtectedCallsRunning() > 0);
}

const char* DescribeQuitPhase(const QuitPhase& phase, bool lua, bool waiting) {
  if (&phase != &kEventLoopPhase) return phase.label;
  if (lua) return "a Lua callback of the event loop";
  return waiting ? "the event loop's native work (such as a page script or a library call)" : phase.label;
}

}  // namespace fennick
