/*
 * Holds the process's single EngineStart, created on first use.
 */
#include "EngineStart.h"

namespace CEFClient {

std::unique_ptr<EngineStart>& CurrentEngineStart() {
  static std::unique_ptr<EngineStart> start = std::make_unique<EngineStart>();
  return start;
}

}  // namespace CEFClient
