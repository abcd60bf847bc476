// Times whole programs from their start to their exit, and takes their peak memory, in paired
// runs: every round runs each command once, in an order that turns from round to round, so that
// a machine that gets busier or quieter meanwhile weighs on every command alike.
//
//   startup_timer <rounds> <name> <program> [<argument>...] [-- <name> <program> [<argument>...]]...
//
// Each command runs with its standard output and error going nowhere; a command that fails
// (exits with a status other than 0, or is ended by a signal) ends the timer with an error. Two
// warm-up rounds are not counted. Prints one line per command:
//   <name> <median ms> <10th percentile ms> <90th percentile ms> <median peak kB> <largest peak kB>
// The peak is the resident set's high-water mark the system reports for the process (page-cache
// pages of the files it maps included, as for any process).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string name;
  std::vector<char*> argv;  // ends with a null pointer
  std::vector<double> milliseconds;
  std::vector<long> peakKilobytes;
};

// The value at `fraction` of the sorted values (nearest rank).
template <class T>
T Percentile(std::vector<T> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[rank];
}

// Runs the command once; false when it cannot be started or does not exit with status 0.
bool RunOnce(Command& command, const posix_spawn_file_actions_t& quiet, bool counted) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, command.argv[0], &quiet, nullptr, command.argv.data(), environ) != 0) {
    std::fprintf(stderr, "startup_timer: cannot start %s\n", command.argv[0]);
    return false;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup_timer: %s (%s) failed with status %d\n", command.name.c_str(), command.argv[0],
                 status);
    return false;
  }
  if (counted) {
    command.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    command.peakKilobytes.push_back(usage.ru_maxrss);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  std::vector<Command> commands;
  for (int i = 2; i < argc;) {
    if (i + 1 >= argc) break;
    Command command;
    command.name = argv[i++];
    while (i < argc && std::strcmp(argv[i], "--") != 0) command.argv.push_back(argv[i++]);
    command.argv.push_back(nullptr);
    commands.push_back(std::move(command));
    if (i < argc) ++i;  // the "--"
  }
  if (rounds < 1 || commands.empty() || commands.back().argv.size() < 2) {
    std::fprintf(stderr, "usage: startup_timer <rounds> <name> <program> [<argument>...] [-- <name> <program> ...]...\n");
    return 2;
  }

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  constexpr int kWarmUpRounds = 2;
  for (int round = -kWarmUpRounds; round < rounds; ++round) {
    for (std::size_t k = 0; k < commands.size(); ++k) {
      Command& command = commands[(k + static_cast<std::size_t>(round + kWarmUpRounds)) % commands.size()];
      if (!RunOnce(command, quiet, round >= 0)) return 1;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);

  for (const Command& command : commands) {
    std::printf("%s %.3f %.3f %.3f %ld %ld\n", command.name.c_str(), Percentile(command.milliseconds, 0.5),
                Percentile(command.milliseconds, 0.1), Percentile(command.milliseconds, 0.9),
                Percentile(command.peakKilobytes, 0.5), Percentile(command.peakKilobytes, 1.0));
  }
  return 0;
}
