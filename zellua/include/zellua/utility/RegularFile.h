#pragma once
// Reading a whole file that the program depends on (a boot script, an XML document, a view
// description) without letting what stands at its path hold the program up: a pipe without a
// writer would hold an ordinary open, and a device could feed a read without end.
#include <cstdint>
#include <string>

namespace zellua::utility {

// All bytes of the regular file at the path; false when it cannot be opened or read, is not a
// regular file (a pipe, a device, a folder) or holds more than maxBytes, and bytes is then left
// as it was. The opening never waits, and nothing is read from a file that is refused.
bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

}  // namespace zellua::utility
