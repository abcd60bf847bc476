// Counts how often an idle program wakes up, against its floor measured over the same seconds: a
// thread of this tool that wakes on an absolute schedule every 20 ms, as the web engine's pump
// timer does, and does nothing else.
//
//   idle_wakeups <seconds> <program> [<argument>...]
//
// The program starts with its output going nowhere and is given a second to start up; then both
// are watched for the seconds given, and the program is asked to quit (SIGTERM). A wake-up is a
// voluntary context switch (a thread blocked and later ran again), summed over the program's
// threads. Prints one line:
//   <program wake-ups a second> <floor wake-ups a second> <program's CPU, % of one core>
// Fails when the program cannot start, ends before it is asked to, or does not exit 0 then.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr long kPumpNanoseconds = 20'000'000;

// Voluntary context switches of every thread of the process so far.
long WakeUps(pid_t pid) {
  long total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atol(line.c_str() + 24);
  }
  return total;
}

// The process's user and system time so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}

bool Running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// The floor: wakes every 20 ms on an absolute schedule until told to stop, and counts its
// voluntary context switches between the marks.
class PumpFloor {
 public:
  PumpFloor() : mThread([this] { Run(); }) {}
  ~PumpFloor() {
    mStop = true;
    mThread.join();
  }
  void Mark() { mMark = true; }
  long Since() const { return mSince; }

 private:
  void Run() {
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    long start = -1;
    while (!mStop) {
      next.tv_nsec += kPumpNanoseconds;
      if (next.tv_nsec >= 1'000'000'000) {
        next.tv_nsec -= 1'000'000'000;
        ++next.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
      rusage usage{};
      getrusage(RUSAGE_THREAD, &usage);
      if (mMark.exchange(false)) start = usage.ru_nvcsw;
      if (start >= 0) mSince = usage.ru_nvcsw - start;
    }
  }

  std::atomic<bool> mStop{false}, mMark{false};
  std::atomic<long> mSince{0};
  std::thread mThread;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: idle_wakeups <seconds> <program> [<argument>...]\n");
    return 2;
  }
  const int seconds = std::atoi(argv[1]);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[2], &quiet, nullptr, argv + 2, environ) != 0) {
    std::fprintf(stderr, "idle_wakeups: cannot start %s\n", argv[2]);
    return 1;
  }
  PumpFloor floor;
  sleep(1);
  const long wakeUps = WakeUps(pid), ticks = CpuTicks(pid);
  floor.Mark();
  sleep(static_cast<unsigned>(seconds));
  const long programWakeUps = WakeUps(pid) - wakeUps, programTicks = CpuTicks(pid) - ticks;
  const long floorWakeUps = floor.Since();
  if (!Running(pid)) {
    std::fprintf(stderr, "idle_wakeups: %s ended before it was asked to\n", argv[2]);
    return 1;
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "idle_wakeups: %s failed to quit (status %d)\n", argv[2], status);
    return 1;
  }
  const double perSecond = 1.0 / seconds;
  std::printf("%.1f %.1f %.2f\n", programWakeUps * perSecond, floorWakeUps * perSecond,
              100.0 * static_cast<double>(programTicks) / static_cast<double>(sysconf(_SC_CLK_TCK)) * perSecond);
  return 0;
}
