#pragma once
// Binary dictionary files: the magic of their common header, and where a
// version-2 file's values lie.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pembra_private {

// The first 21 bytes of every binary dictionary, without a NUL.
inline constexpr std::string_view kBinaryMagic = "Quillet Binary Format";

// The key-table flag of a version-2 segment that holds values only; any other
// byte says that keys are present.
inline constexpr std::uint8_t kValuesOnly = 'N';

// The offset of a version-2 file's value blob, when its first `size` bytes tell
// it, so that a buffer can put the blob on a unit boundary and its values be used
// in place; 0 otherwise.
std::size_t InPlaceValuesOffset(const std::uint8_t* first, std::size_t size);

}  // namespace pembra_private
