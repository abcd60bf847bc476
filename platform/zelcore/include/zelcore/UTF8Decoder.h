#pragma once
// The one UTF-8 decoder, for UTF-8 (UTF8to16) and for what writes in its fashion (the script
// engine's CESU-8). A four-byte sequence becomes its surrogate pair. What is not valid becomes
// U+FFFD, one for each maximal subpart, as the Unicode Standard recommends (and the web's
// decoders do): a lead byte with the bytes after it that could still continue a valid sequence,
// or else one byte alone. The byte that ends such a part is looked at again, so no valid
// character is ever swallowed. The two users differ in surrogates, which the option names. The
// decoder is defined here so that each user's copy is compiled with its option fixed: as fast as
// one written for that user alone.
#include <cstddef>
#include <string>

namespace zelcore::utility {

enum class SurrogateHalves {
  kReplace,  // a surrogate on its own (ED A0 80 to ED BF BF) is not valid, as UTF-8 has it
  kKeep,     // it gives its unit, as CESU-8 writes each half of a pair
};

// Writes through a pointer into a string sized for the longest result, then cuts it to what was
// written: a character costs a compare and a store, not a check of the room left.
template <SurrogateHalves halves>
std::u16string DecodeUTF8(const char* text, std::size_t size) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string out(size, u'\0');
  char16_t* o = out.data();
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = s[i++];
    if (lead < 0x80) {
      *o++ = lead;
      continue;
    }
    // The bytes that follow the lead, and the range the first of them must fall in, as the table
    // of well-formed sequences has them: that range rules out overlong forms (after E0 and F0),
    // code points past U+10FFFF (after F4) and encoded surrogates (after ED). Any later byte is a
    // continuation byte, 80 to BF. No sequence starts with C0, C1, F5 to FF or a continuation byte.
    int extra = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED && halves == SurrogateHalves::kReplace) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      *o++ = kReplacement;
      continue;
    }
    for (; extra > 0 && i < size && s[i] >= low && s[i] <= high; --extra, ++i) {
      cp = (cp << 6) | (s[i] & 0x3F);
      low = 0x80, high = 0xBF;
    }
    if (extra > 0) {
      // Cut short: the lead and the bytes taken so far are one maximal subpart.
      *o++ = kReplacement;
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
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

}  // namespace zelcore::utility
