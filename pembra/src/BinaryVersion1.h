#pragma once
// The bodies of binary dictionary files of versions 1.0 and 1.5.
#include <cstdint>

#include "ByteReader.h"
#include "DictionaryFile.h"
#include "HashTableGeneric.h"
#include "UnicodeRun.h"

namespace pembra_private {

// Where the entries of a binary body go. Keys, and values stored in the host's
// order, are used in place in the file's bytes, which the table keeps.
struct BinaryTarget {
  HashTableGeneric& table;
  Region& values;
  const ByteBuffer& file;     // the bytes the reader reads
  std::uint8_t valueEncoding;  // of the header: 0 = UTF-16, else an EncodingInfo kind
};

// The bodies that follow the header. Each entry goes in the bucket the file
// names for it; entries read before a failure stay in the table. False when the
// body is truncated or inconsistent, or a value cannot be converted.
bool ReadVersion10Body(ByteReader& in, const BinaryTarget& target);
bool ReadVersion15Body(ByteReader& in, const BinaryTarget& target);

}  // namespace pembra_private
