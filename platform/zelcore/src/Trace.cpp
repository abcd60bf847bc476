#include "zelcore/Trace.h"

#include <cstdio>
#include <map>

#include "zelcore/testing.h"

namespace zelcore::trace {

namespace {

using testing::BoundedLog;

struct TraceState {
  std::map<std::string, int> levels;  // label -> highest enabled level
  unsigned generation = 1;
  BoundedLog<std::string> log{testing::kTraceLogBound};
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool IsEnabled(const std::string& label, int level) {
  const auto& levels = State().levels;
  const auto it = levels.find(label);
  return it != levels.end() && level <= it->second;
}

unsigned SettingsGeneration() { return State().generation; }

// Lines go to the process's standard error as well, the log a developer reads.
void Write(const std::string& line) {
  State().log.push_back(line);
  std::fputs(line.c_str(), stderr);
  if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

}  // namespace zelcore::trace

namespace zelcore::testing {

void EnableTrace(const std::string& label, int level) {
  auto& s = trace::State();
  s.levels[label] = level;
  ++s.generation;
}

void ResetTrace() {
  auto& s = trace::State();
  s.levels.clear();
  s.log.clear();
  ++s.generation;
}

const BoundedLog<std::string>& TraceLog() { return trace::State().log; }

}  // namespace zelcore::testing
