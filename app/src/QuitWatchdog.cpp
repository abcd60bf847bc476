#include "QuitWatchdog.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cstring>

#include "QuitHandling.h"
#include "QuitPhase.h"

namespace fennick {

namespace {

constexpr int kTimerSignal = SIGALRM;

// What both handlers read and write. The quit handler runs on the main thread with the quit
// signals and the timer's blocked, so its own fields need no atomics; the timer's handler may run
// on any thread.
struct Watch {
  bool made = false;
  timer_t timer{};
  std::atomic<bool> finished{false};
  std::atomic<int> deadlineSignal{0};
  bool seen = false;
  unsigned changes = 0;
  struct sigaction replaced {};
};
Watch gWatch;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// A line put together without the formatting library, which a signal handler may not call.
class Line {
 public:
  Line& operator<<(const char* text) {
    const std::size_t length = std::min(std::strlen(text), sizeof mText - mLength);
    std::memcpy(mText + mLength, text, length);
    mLength += length;
    return *this;
  }
  Line& operator<<(long long number) {
    char digits[24];
    std::size_t at = sizeof digits;
    digits[--at] = '\0';
    do {
      digits[--at] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0 && at > 0);
    return *this << digits + at;
  }
  void Write() const {
    // Straight to the descriptor: the main thread may hold the lock of the standard error stream.
    if (write(STDERR_FILENO, mText, mLength) < 0) {
    }
  }

 private:
  char mText[512];
  std::size_t mLength = 0;
};

[[noreturn]] void End(int signal, bool again) {
  const QuitPhase& phase = CurrentQuitPhase();
  const char* doing = DescribeQuitPhase(phase, LuaRunsIn(phase), true);
  Line line;
  line << "Glimmet: quit requested " << (again ? "again (" : "(") << QuitSignalName(signal) << ")";
  if (!again) line << " " << static_cast<long long>(kQuitGrace.count()) << " s ago";
  line << ", and the main thread is still in " << doing << ": ending the program now\n";
  line.Write();
  _exit(128 + signal);
}

void OnTimer(int) {
  if (!gWatch.finished.load()) End(gWatch.deadlineSignal.load(), false);
}

}  // namespace

QuitWatchdog::QuitWatchdog() {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = kTimerSignal;
  if (timer_create(CLOCK_MONOTONIC, &event, &gWatch.timer) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnTimer;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(kTimerSignal, &action, &gWatch.replaced);
  gWatch.made = true;
}

QuitWatchdog::~QuitWatchdog() {
  if (!gWatch.made) return;
  gWatch.finished.store(true);
  timer_delete(gWatch.timer);
  sigaction(kTimerSignal, &gWatch.replaced, nullptr);
  gWatch.made = false;
}

void WatchQuitRequest(int signal, unsigned phaseChanges, bool lua) {
  if (!gWatch.made || gWatch.finished.load()) return;
  // The first request, or one that finds the main thread moved on into Lua, which it interrupts:
  // the main thread has the grace from now. Otherwise it is held where the last request found it.
  if (!gWatch.seen || (phaseChanges != gWatch.changes && lua)) {
    gWatch.deadlineSignal.store(signal);
    itimerspec grace{};
    grace.it_value.tv_sec = static_cast<time_t>(kQuitGrace.count());
    timer_settime(gWatch.timer, 0, &grace, nullptr);
  } else {
    End(signal, true);
  }
  gWatch.seen = true;
  gWatch.changes = phaseChanges;
}

}  // namespace fennick
