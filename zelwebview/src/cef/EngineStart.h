#pragma once
// The engine's start in this process: the engine starts at most once and is terminated at most
// once, and whether the application answers isMouseKeyboardCaptured is worked out on the first
// pump tick. A unit of its own, so that the tests can give each case the state of a fresh process.
#include <memory>
#include <mutex>

namespace CEFClient {

struct EngineStart {
  // Set by the first start and kept.
  bool inited = false;
  // Set by the one termination.
  bool terminated = false;
  // Whether the application answers isMouseKeyboardCaptured, worked out on the first tick.
  std::once_flag selectorChecked;
  bool respondsToSelector = false;
};

// This process's start.
std::unique_ptr<EngineStart>& CurrentEngineStart();

}  // namespace CEFClient
