#pragma once
// The framework's trace log: labelled lines enabled per label up to a trace level.
#include <string>

namespace zelcore::trace {

// Whether lines with this label are enabled at this level.
bool IsEnabled(const std::string& label, int level);
void Write(const std::string& line);

}  // namespace zelcore::trace
