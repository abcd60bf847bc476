#pragma once
// Entries of the dictionary's chained hash table: key -> UTF-16 text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pembra_private {

// One key -> text entry, in 32 bytes. Its table owns it, and keeps alive the key
// bytes it points at and whatever holds its value (the table's holder the entry
// names); the entry itself holds no reference, so entries need no destruction.
// An entry is known by its number: the order in which its table made it.
class DictionaryEntry {
 public:
  std::string_view Key() const { return {key_, keyLength_}; }

  // The conversions are defined beside their tables: the escapes in
  // EscapeSequences.cpp, the character entities in CharacterEntities.cpp.

  // The text of an entry value or default text as written: backslash and hat
  // escapes, then character entities.
  static std::u16string ConvertEscapeSequences(std::u16string_view text);
  // The same, written to `out`, which has room for text.size() units; the units written.
  static std::size_t ConvertEscapeSequences(std::u16string_view text, char16_t* out);
  // Character entities only: "#{name}", "#{U+hhhh}", "#{uhhhh}", "#{hhhh}".
  static std::u16string ConvertEscapeSequencesISO(std::u16string_view text);

 private:
  friend class HashTableGeneric;

  // Holders are numbered below this.
  static constexpr std::uint32_t kMostHolders = std::uint32_t{1} << 28;

  const char* key_;
  const void* value_;         // EntryValue::data
  std::uint32_t keyLength_;
  std::uint32_t valueLength_;  // EntryValue::length: units when converted, else bytes
  std::uint32_t tag_;          // its key's tag in its table's index
  std::uint32_t holder_ : 28;  // the table's holder of the value's owner and byte table
  std::uint32_t form_ : 3;     // a ValueForm
  std::uint32_t escapes_ : 1;
};

}  // namespace pembra_private
