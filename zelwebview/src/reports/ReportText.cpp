#include "zelwebview/ReportText.h"

#include "zelcore/Strings.h"

namespace zelwebview {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The UTF-8 text's beginning, cut before a character so that the mark of a text of total bytes
// follows within limit bytes.
std::string Cut(std::string_view text, std::size_t total, std::size_t limit) {
  std::string mark = "... (cut; ";
  mark += std::to_string(total);
  mark += " bytes in all)";
  const std::size_t kept = CharacterBoundary(text, mark.size() < limit ? limit - mark.size() : 0);
  std::string cut(text.substr(0, kept));
  cut += mark;
  return cut;
}

// The bytes of the text in UTF-8, a surrogate without its partner counted as U+FFFD.
std::size_t Utf8Length(std::u16string_view text) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      bytes += 1;
    } else if (unit < 0x800) {
      bytes += 2;
    } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;
    }
  }
  return bytes;
}

}  // namespace

std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // Bytes 10xxxxxx continue a character: the beginning ends before the one they belong to (three
  // at most in UTF-8).
  std::size_t kept = limit;
  for (int back = 0; back < 3 && kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80; ++back) --kept;
  return kept;
}

std::string ReportText(std::string_view text, std::size_t limit) {
  return text.size() <= limit ? std::string(text) : Cut(text, text.size(), limit);
}

std::string ReportText(std::u16string_view text, std::size_t limit) {
  // Every unit is at least one byte: the first limit units make at least the limit's bytes, and a
  // pair is not split.
  std::size_t units = std::min(text.size(), limit);
  if (units < text.size() && units > 0 && IsHighSurrogate(text[units - 1])) --units;
  const std::string head = zelcore::UTF16to8(zelcore::UTF16String(text.substr(0, units)));
  if (units == text.size() && head.size() <= limit) return head;
  return Cut(head, Utf8Length(text), limit);
}

}  // namespace zelwebview
