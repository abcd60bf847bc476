#pragma once
// The one UTF-8 decoder, for UTF-8 (UTF8to16) and for what writes in its fashion (the script
// engine's CESU-8). Each sequence that is not valid becomes one U+FFFD; a four-byte sequence
// becomes its surrogate pair. The two differ in what counts as valid and where decoding goes on
// after a sequence that is not, which the options name. The decoder is defined here so that each
// user's copy is compiled with its options fixed: as fast as one written for that user alone.
#include <cstddef>
#include <string>

namespace zelcore::utility {

enum class SurrogateHalves {
  kReplace,  // a surrogate on its own (ED A0 80 to ED BF BF) is not valid, as UTF-8 has it
  kKeep,     // it gives its unit, as CESU-8 writes each half of a pair
};
enum class ResumeAfterInvalid {
  kPastSequence,  // past the lead and the continuation bytes read with it
  kAfterLead,     // at the byte after the lead, so each byte read with it is looked at again
};

// Writes through a pointer into a string sized for the longest result, then cuts it to what was
// written: a character costs a compare and a store, not a check of the room left.
template <SurrogateHalves halves, ResumeAfterInvalid resume>
std::u16string DecodeUTF8(const char* text, std::size_t size) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string out(size, u'\0');
  char16_t* o = out.data();
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = s[i];
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      *o++ = lead;
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      *o++ = kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra && j < size && (s[j] & 0xC0) == 0x80; ++k, ++j) cp = (cp << 6) | (s[j] & 0x3F);
    if (j - i != static_cast<std::size_t>(extra) + 1 || cp < min || cp > 0x10FFFF ||
        (halves == SurrogateHalves::kReplace && cp >= 0xD800 && cp <= 0xDFFF)) {
      *o++ = kReplacement;
      i = resume == ResumeAfterInvalid::kAfterLead ? i + 1 : j;
      continue;
    }
    // Four bytes give a surrogate pair, fewer one unit: never more units than bytes.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(cp);
    }
    i = j;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

}  // namespace zelcore::utility
