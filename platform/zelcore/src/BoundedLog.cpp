#include "zelcore/BoundedLog.h"

#include "zelcore/Files.h"

namespace zelcore::testing {

namespace {

std::string CutMark(std::size_t bytes) { return "... (cut; " + std::to_string(bytes) + " bytes in all)"; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::string CutLogText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  const std::string mark = CutMark(text.size());
  std::size_t end = limit > mark.size() ? limit - mark.size() : 0;
  // The first byte left out must begin a character (three continuation bytes at most in UTF-8;
  // bytes that are not UTF-8 are cut where they fall).
  for (int back = 0; back < 3 && end > 0 && IsContinuationByte(text[end]); ++back) --end;
  return std::string(text.substr(0, end)) + mark;
}

std::u16string CutLogText(std::u16string_view text, std::size_t limit) {
  const std::size_t units = limit / 2;
  if (text.size() <= units) return std::u16string(text);
  const std::string mark = CutMark(text.size() * 2);
  std::size_t end = units > mark.size() ? units - mark.size() : 0;
  // A pair's high half is not kept without its low half.
  if (end > 0 && IsHighSurrogate(text[end - 1])) --end;
  return std::u16string(text.substr(0, end)) + std::u16string(mark.begin(), mark.end());
}

std::size_t CutForLog(std::string& text, std::size_t limit) {
  if (text.size() > limit) text = CutLogText(text, limit);
  return text.size();
}

std::size_t CutForLog(std::u16string& text, std::size_t limit) {
  if (text.size() * 2 > limit) text = CutLogText(text, limit);
  return text.size() * 2;
}

// A path cut names a file that is not there, and says so with its mark.
std::size_t CutForLog(File& file, std::size_t limit) {
  if (file.Path().native().size() > limit) file = File(CutLogText(file.Path().native(), limit));
  return file.Path().native().size();
}

std::size_t CutForLog(Dir& dir, std::size_t limit) {
  if (dir.Path().native().size() > limit) dir = Dir(CutLogText(dir.Path().native(), limit));
  return dir.Path().native().size();
}

}  // namespace zelcore::testing
