#include "os/QuitRequest.h"

#include <atomic>

#include "os/RunLoop.h"

namespace os {

namespace {

// Lock-free, so a signal handler may set it whatever thread it interrupts.
std::atomic<bool> gQuitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void RecordQuitRequest() {
  gQuitRequested.store(true);
  RunLoop::WakeUp();
}

bool QuitRequested() { return gQuitRequested.load(); }

void ClearQuitRequest() { gQuitRequested.store(false); }

}  // namespace os
