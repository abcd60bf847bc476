#include "zelwebview/ReportText.h"

namespace zelwebview {

std::string ReportText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::string mark = "... (cut; ";
  mark += std::to_string(text.size());
  mark += " bytes in all)";
  std::size_t kept = mark.size() < limit ? limit - mark.size() : 0;
  // Bytes 10xxxxxx continue a character: the text kept ends before the one they belong to.
  while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
  std::string cut(text.substr(0, kept));
  cut += mark;
  return cut;
}

}  // namespace zelwebview
