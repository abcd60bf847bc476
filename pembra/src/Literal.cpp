/*
 * Resolves a literal to dictionary text. ParseLiteral splits it, after an optional "$$$" mark,
 * into a key and the default text after the first '='. LookupLiteral returns the dictionary's
 * value for that key, or else the default text, which MakeDefaultText widens to UTF-16 and whose
 * escape sequences it converts. HasLiteralKey asks only about the key.
 */
#include "Literal.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "DictionaryEntry.h"
#include "EightBitText.h"
#include "zelcore/Strings.h"

namespace pembra_private {

namespace {

constexpr std::string_view kLiteralMark = "$$$";

std::optional<ParsedLiteral> ParseNonEmpty(const char* literal) {
  if (literal == nullptr || *literal == '\0') return std::nullopt;
  return ParseLiteral(literal);
}

}  // namespace

std::optional<ParsedLiteral> ParseLiteral(std::string_view literal) {
  if (!literal.empty() && literal[0] == '$') {
    // A leading '$' without the full mark rejects the literal: "$x=y" gives no result, while
    // "$$$x=y" gives key "x" and default "y".
    if (literal.substr(0, kLiteralMark.size()) != kLiteralMark) return std::nullopt;
    literal.remove_prefix(kLiteralMark.size());
  }
  const std::size_t equals = literal.find('=');
  // With no '=', the whole rest is the key and the default is empty.
  if (equals == std::string_view::npos) return ParsedLiteral{literal, {}};
  return ParsedLiteral{literal.substr(0, equals), literal.substr(equals + 1)};
}

UnicodeRun MakeDefaultText(std::string_view text, const pembra::EncodingInfo* encoding) {
  // Short texts, the usual ones, are widened on the stack; the result is the one allocation.
  constexpr std::size_t kOnStack = 256;
  char16_t onStack[kOnStack];
  std::u16string onHeap;
  char16_t* units = onStack;
  if (text.size() > kOnStack) {
    onHeap.resize(text.size());
    units = onHeap.data();
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t count = text.size();
  // Without an encoding, or in the application encoding, each byte becomes one unit of the same
  // value.
  if (encoding == nullptr || encoding->kind == pembra::EncodingInfo::kApplicationEncoding) {
    std::copy(bytes, bytes + count, units);
  } else if (!DecodeUtf8(bytes, text.size(), units, count)) {
    // Not well-formed: the faults become U+FFFD.
    onHeap = zelcore::utility::UTF8to16(std::string(text));
    units = onHeap.data();
    count = onHeap.size();
  }
  // Escapes never lengthen the text.
  RefPtr<UnitBuffer> converted = UnitBuffer::Make(count);
  const std::size_t length = DictionaryEntry::ConvertEscapeSequences({units, count}, converted->Units());
  return UnicodeRun(converted.get(), converted->Units(), length);
}

UnicodeRun LookupLiteral(const Dictionary& dictionary, const char* literal,
                         const pembra::EncodingInfo* encoding) {
  const std::optional<ParsedLiteral> parsed = ParseNonEmpty(literal);
  if (!parsed) return {};
  if (std::optional<UnicodeRun> stored = dictionary.Lookup(parsed->key)) return std::move(*stored);
  // An empty default gives an empty run rather than an allocated buffer.
  if (parsed->defaultText.empty()) return {};
  return MakeDefaultText(parsed->defaultText, encoding);
}

bool HasLiteralKey(const Dictionary& dictionary, const char* literal) {
  const std::optional<ParsedLiteral> parsed = ParseNonEmpty(literal);
  // The default text plays no part here.
  return parsed && dictionary.HasKey(parsed->key);
}

}  // namespace pembra_private
