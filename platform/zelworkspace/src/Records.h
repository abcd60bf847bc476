#pragma once
// What the workspace framework stand-in records for its test side (zelworkspace/testing.h) only.
#include <optional>

namespace zelworkspace::testing {

// The animate flag of the last WorkspaceUtils::ToggleTabState.
std::optional<bool>& ToggleTabStateAnimateRecord();

}  // namespace zelworkspace::testing
