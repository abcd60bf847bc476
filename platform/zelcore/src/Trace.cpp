#include "zelcore/Trace.h"

#include <cstdio>
#include <map>

#include "zelcore/testing.h"

namespace zelcore::trace {

namespace {

using testing::BoundedLog;

struct TraceState {
  std::map<std::string, int> levels;  // label -> highest enabled level
  BoundedLog<std::string> log{testing::kTraceLogBound, testing::kTraceLogBytes, testing::kTraceLineBytes};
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

// Lines go to the process's standard error as well, the log a developer reads; a long line is cut
// for both.
void Write(const std::string& line) {
  std::string kept = testing::CutLogText(line, testing::kTraceLineBytes);
  std::fwrite(kept.data(), 1, kept.size(), stderr);
  if (kept.empty() || kept.back() != '\n') std::fputc('\n', stderr);
  State().log.push_back(std::move(kept));
}

}  // namespace zelcore::trace

namespace zelcore::testing {

void EnableTrace(const std::string& label, int level) {
  auto& s = trace::State();
  s.levels[label] = level;
}

void ResetTrace() {
  auto& s = trace::State();
  s.levels.clear();
  s.log.clear();
}

const BoundedLog<std::string>& TraceLog() { return trace::State().log; }

}  // namespace zelcore::testing
