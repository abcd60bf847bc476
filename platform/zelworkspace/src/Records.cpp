#include "Records.h"

namespace zelworkspace::testing {

// One flag for the process, built on first use, empty until set.
std::optional<bool>& ToggleTabStateAnimateRecord() {
  static std::optional<bool> animate;
  return animate;
}

}  // namespace zelworkspace::testing
