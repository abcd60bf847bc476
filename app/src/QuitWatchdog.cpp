#include "QuitWatchdog.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "QuitHandling.h"
#include "QuitPhase.h"

namespace fennick {

QuitWatchdog::QuitWatchdog(int pipe, const std::atomic<bool>& finished)
    : mPipe(pipe), mFinished(finished), mThread([this] { Run(); }) {}

QuitWatchdog::~QuitWatchdog() {
  if (mThread.joinable()) mThread.join();
  close(mPipe);
}

void QuitWatchdog::Run() {
  using Clock = std::chrono::steady_clock;
  // None until a request comes.
  constexpr Clock::time_point kNone = Clock::time_point::max();
  Clock::time_point deadline = kNone;
  int deadlineSignal = 0;
  bool seen = false;
  unsigned changes = 0;
  for (;;) {
    int timeout = -1;
    if (deadline != kNone) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
    }
    pollfd ready{mPipe, POLLIN, 0};
    const int polled = poll(&ready, 1, timeout);
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) return;
    if (polled == 0) {
      End(deadlineSignal, false);
      deadline = kNone;
      continue;
    }
    // The handler writes whole records, each at once, so whole records are read.
    QuitRecord records[16];
    const ssize_t got = read(mPipe, records, sizeof records);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(got) / sizeof(QuitRecord); ++i) {
      const QuitRecord& record = records[i];
      if (record.signal == 0) return;
      // The first request, or one that finds the main thread moved on into Lua, which it interrupts:
      // the main thread has the grace from now. Otherwise it is held where the last request found it.
      if (!seen || (record.phaseChanges != changes && record.lua)) {
        deadline = Clock::now() + kQuitGrace;
        deadlineSignal = record.signal;
      } else {
        End(record.signal, true);
      }
      seen = true;
      changes = record.phaseChanges;
    }
  }
}

void QuitWatchdog::End(int signal, bool again) const {
  if (mFinished.load()) return;
  const QuitPhase& phase = CurrentQuitPhase();
  const char* doing = DescribeQuitPhase(phase, LuaRunsIn(phase), true);
  char text[512];
  int length = again ? std::snprintf(text, sizeof text,
                                     "Glimmet: quit requested again (%s), and the main thread is still in %s: "
                                     "ending the program now\n",
                                     QuitSignalName(signal), doing)
                     : std::snprintf(text, sizeof text,
                                     "Glimmet: quit requested (%s) %lld s ago, and the main thread is still in %s: "
                                     "ending the program now\n",
                                     QuitSignalName(signal), static_cast<long long>(kQuitGrace.count()), doing);
  length = std::clamp(length, 0, static_cast<int>(sizeof text) - 1);
  // Straight to the descriptor: the main thread may hold the lock of the standard error stream.
  if (write(STDERR_FILENO, text, static_cast<std::size_t>(length)) < 0) {
  }
  _exit(128 + signal);
}

}  // namespace fennick
