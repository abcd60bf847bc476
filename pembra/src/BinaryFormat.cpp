/*
 * Reads just enough of a version-2 binary dictionary's header to tell where its value blob begins.
 * Any mismatch, or running out of bytes, gives 0.
 */
#include "BinaryFormat.h"

#include <cstring>

#include "ByteReader.h"

namespace pembra_private {

std::size_t InPlaceValuesOffset(const std::uint8_t* first, std::size_t size) {
  ByteReader in(first, size);
  std::uint8_t major = 0, minor = 0, ignored = 0, endian = 1, flag = 0;
  // The major version must be 2 and the minor byte must be below 128; only minor 1 and above carry
  // a byte that gives the byte order.
  if (!in.Skip(kBinaryMagic.size()) || std::memcmp(first, kBinaryMagic.data(), kBinaryMagic.size()) != 0 ||
      !in.ReadU8(major) || !in.ReadU8(minor) || !in.ReadU8(ignored) || major != 2 ||
      static_cast<std::int8_t>(minor) < 0 || (minor >= 1 && !in.ReadU8(endian))) {
    return 0;
  }
  in.SetByteOrder(ByteOrderOf(minor == 0 ? pembra::kEndianUnspecified
                              : (endian & 1) != 0 ? pembra::kLittleEndian
                                                  : pembra::kBigEndian));
  std::uint32_t headerLength = 0, count = 0, keyBlobSize = 0, ignoredWord = 0;
  if (!in.ReadU32(headerLength) || !in.Skip(headerLength) || !in.ReadU32(ignoredWord) || !in.ReadU8(flag) ||
      !in.ReadU32(count) || !in.ReadU32(ignoredWord) || !in.ReadU32(ignoredWord)) {
    return 0;
  }
  const bool keys = flag != kValuesOnly;
  // With keys, each entry has 12 bytes of tables, else 6. With keys, position 64, count 10 and a
  // 40-byte key blob, the result is 64 + 120 + 40 = 224.
  if ((keys && !in.ReadU32(keyBlobSize)) || !in.ReadU32(ignoredWord)) return 0;
  // The tables of offsets and lengths, then the key blob.
  return in.Position() + (keys ? 12 : 6) * std::uint64_t{count} + keyBlobSize;
}

}  // namespace pembra_private
