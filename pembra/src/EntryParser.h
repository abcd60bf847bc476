#pragma once
// The syntax of a text dictionary line: [text] "[$$$]key=value" [text].
#include <cstddef>
#include <optional>
#include <string_view>

namespace pembra_private {

// A text entry line split into key and value (views into the line).
template <class Unit>
struct ParsedEntryOf {
  std::basic_string_view<Unit> key;
  std::basic_string_view<Unit> value;
};
using ParsedEntry = ParsedEntryOf<char16_t>;

// Splits a text entry line of UTF-16 units, or of the bytes of an 8-bit encoding
// whose ASCII characters stand for themselves; nothing when the line is rejected.
template <class Unit>
std::optional<ParsedEntryOf<Unit>> ParseEntryLine(std::basic_string_view<Unit> line);
// The same, given the line's first double quote not after a backslash (`open`)
// and the next one (`close`), either npos when there is none. With `swapped`,
// UTF-16 units are stored with their two bytes exchanged.
template <class Unit>
std::optional<ParsedEntryOf<Unit>> ParseEntryLine(std::basic_string_view<Unit> line, std::size_t open,
                                                  std::size_t close, bool swapped);

}  // namespace pembra_private
