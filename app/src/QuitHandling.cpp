#include "QuitHandling.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "QuitPhase.h"
#include "zelcore/Trace.h"
#include "zellua/binding/Interrupt.h"

namespace fennick {

namespace {

struct QuitSignal {
  int number;
  const char* name;
  // What the interrupted script's error carries.
  const char* reason;
};
constexpr QuitSignal kQuitSignals[] = {{SIGINT, "SIGINT", "quit requested (SIGINT)"},
                                       {SIGTERM, "SIGTERM", "quit requested (SIGTERM)"}};
constexpr int kQuitSignalCount = sizeof kQuitSignals / sizeof kQuitSignals[0];

// The place of a quit signal in kQuitSignals (the last one for any other number).
int IndexOf(int signal) {
  int i = 0;
  while (i < kQuitSignalCount - 1 && kQuitSignals[i].number != signal) ++i;
  return i;
}

// What the handler reads and writes: lock-free atomics, and descriptors and settings made before
// it is installed.
struct Requests {
  std::atomic<int> count{0};
  std::atomic<int> lastSignal{0};
  // The phase the last request came in, and whether Lua ran in it.
  std::atomic<const QuitPhase*> phase{nullptr};
  std::atomic<bool> lua{false};
  std::atomic<lua_State*> state{nullptr};
  // The pending pipe holds a byte while a request is not taken up.
  std::atomic<int> pendingRead{-1};
  std::atomic<int> pendingWrite{-1};
  pthread_t mainThread{};
  struct sigaction replaced[kQuitSignalCount] {};
};

Requests gRequests;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<lua_State*>::is_always_lock_free);

// Main thread only: how many requests the host has taken up.
int gTakenUp = 0;

// Passes the request on to the disposition the handler replaced, when that was a function.
void PassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& replaced = gRequests.replaced[IndexOf(signal)];
  if ((replaced.sa_flags & SA_SIGINFO) != 0) {
    if (replaced.sa_sigaction != nullptr) replaced.sa_sigaction(signal, info, context);
  } else if (replaced.sa_handler != SIG_DFL && replaced.sa_handler != SIG_IGN) {
    replaced.sa_handler(signal);
  }
}

void Record(int signal) {
  const QuitPhase& phase = CurrentQuitPhase();
  const bool lua = LuaRunsIn(phase);
  gRequests.lastSignal.store(signal);
  gRequests.phase.store(&phase);
  gRequests.lua.store(lua);
  gRequests.count.fetch_add(1);
  if (lua_State* L = gRequests.state.load()) zellua::binding::InterruptLua(L, kQuitSignals[IndexOf(signal)].reason);
  const char byte = 1;
  if (write(gRequests.pendingWrite.load(), &byte, 1) < 0) {
    // Full: it is readable already.
  }
  WatchQuitRequest(signal, QuitPhaseChanges(), lua);
}

void OnQuitSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  if (!pthread_equal(pthread_self(), gRequests.mainThread)) {
    // Lua and the phases are the main thread's: it handles the request, and passes it on, itself.
    pthread_kill(gRequests.mainThread, signal);
  } else {
    // The watchdog's time-out waits until the request is recorded, whichever handler this one was
    // called from and whatever that handler's mask.
    sigset_t timeout, outer;
    sigemptyset(&timeout);
    sigaddset(&timeout, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &timeout, &outer);
    Record(signal);
    pthread_sigmask(SIG_SETMASK, &outer, nullptr);
    PassOn(signal, info, context);
  }
  errno = savedErrno;
}

// Blocks the quit signals on the calling thread for its life: what it does cannot be cut in two by
// the handler (the handler sets the hook that the main thread takes off), and a thread started
// meanwhile never handles them.
class QuitSignalsBlocked {
 public:
  QuitSignalsBlocked() {
    sigset_t quit;
    sigemptyset(&quit);
    for (const QuitSignal& signal : kQuitSignals) sigaddset(&quit, signal.number);
    pthread_sigmask(SIG_BLOCK, &quit, &mOld);
  }
  ~QuitSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &mOld, nullptr); }
  QuitSignalsBlocked(const QuitSignalsBlocked&) = delete;
  QuitSignalsBlocked& operator=(const QuitSignalsBlocked&) = delete;

 private:
  sigset_t mOld;
};

void ClosePipe(std::atomic<int>& end) {
  const int fd = end.exchange(-1);
  if (fd >= 0) close(fd);
}

}  // namespace

QuitHandling::QuitHandling() {
  gRequests.mainThread = pthread_self();
  int pending[2];
  if (pipe2(pending, O_CLOEXEC | O_NONBLOCK) == 0) {
    gRequests.pendingRead.store(pending[0]);
    gRequests.pendingWrite.store(pending[1]);
  }
  struct sigaction action {};
  action.sa_sigaction = OnQuitSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const QuitSignal& signal : kQuitSignals) sigaddset(&action.sa_mask, signal.number);
  for (int i = 0; i < kQuitSignalCount; ++i) {
    sigaction(kQuitSignals[i].number, nullptr, &gRequests.replaced[i]);
    sigaction(kQuitSignals[i].number, &action, nullptr);
  }
}

QuitHandling::~QuitHandling() {
  // The run is over: a request from here on gets the disposition the program started with (and
  // the watchdog goes after this, with its timer).
  for (int i = 0; i < kQuitSignalCount; ++i) sigaction(kQuitSignals[i].number, &gRequests.replaced[i], nullptr);
  ClosePipe(gRequests.pendingRead);
  ClosePipe(gRequests.pendingWrite);
}

bool QuitRequested() { return gRequests.count.load() > 0; }

void SetInterruptibleLuaState(lua_State* L) {
  const QuitSignalsBlocked blocked;
  gRequests.state.store(L);
  // A request that came before the state was open interrupts it all the same.
  if (L != nullptr && gRequests.count.load() > gTakenUp)
    zellua::binding::InterruptLua(L, kQuitSignals[IndexOf(gRequests.lastSignal.load())].reason);
}

void TakeUpQuitRequests() {
  const QuitSignalsBlocked blocked;
  const int count = gRequests.count.load();
  if (count == gTakenUp) return;
  const bool interrupted = zellua::binding::EndLuaInterruption(gRequests.state.load());
  char drain[64];
  if (const int fd = gRequests.pendingRead.load(); fd >= 0)
    while (read(fd, drain, sizeof drain) > 0) {
    }
  const QuitPhase* phase = gRequests.phase.load();
  const bool lua = gRequests.lua.load();
  zelcore::trace::Write(std::string("Glimmet: quit requested") + (gTakenUp > 0 ? " again" : "") + " (" +
                        QuitSignalName(gRequests.lastSignal.load()) + ") during " +
                        (phase != nullptr ? DescribeQuitPhase(*phase, lua, false) : kStartUpPhase.label) +
                        (interrupted ? "; the running Lua was interrupted" : ""));
  gTakenUp = count;
}

int QuitPendingDescriptor() { return gRequests.pendingRead.load(); }

const char* QuitSignalName(int signal) { return kQuitSignals[IndexOf(signal)].name; }

}  // namespace fennick
