#pragma once
// Texts in reports are cut to a size: a script or a page may hand over a message, a name or a URL
// of megabytes, and a report keeps and writes only its beginning, with a mark of what was cut.
// Used by the reports of this library and of the Lua binding library.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelwebview {

// The size each text of a report is cut to: a message, the place it came from, a traceback.
inline constexpr std::size_t kReportTextBytes = 4096;

// The length of the longest beginning of the UTF-8 text of at most limit bytes that ends before a
// character, never inside one (bytes that are not UTF-8 are cut where they fall).
std::size_t CharacterBoundary(std::string_view text, std::size_t limit);

// The UTF-8 text when it is at most limit bytes long; otherwise its beginning, cut before a
// character (never inside one), followed by "... (cut; <n> bytes in all)", the whole at most
// limit bytes.
std::string ReportText(std::string_view text, std::size_t limit = kReportTextBytes);
// The same for UTF-16 text, given in UTF-8 (a surrogate without its partner as U+FFFD, as the
// framework converts it): only what is kept is converted, and <n> is the whole text's size in
// UTF-8.
std::string ReportText(std::u16string_view text, std::size_t limit = kReportTextBytes);

}  // namespace zelwebview
