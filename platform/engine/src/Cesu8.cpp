#include "Cesu8.h"

namespace engine {

std::string Cesu8FromUtf16(const std::u16string& text) {
  std::string out;
  Cesu8FromUtf16(text, out);
  out.shrink_to_fit();
  return out;
}

// Both conversions write through a pointer into a string sized for the longest result (three
// bytes a unit, one unit a byte), then cut it to what was written.

void Cesu8FromUtf16(const std::u16string& text, std::string& out) {
  out.resize(3 * text.size());
  char* o = out.data();
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      *o++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
      *o++ = static_cast<char>(0xC0 | (unit >> 6));
      *o++ = static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      *o++ = static_cast<char>(0xE0 | (unit >> 12));
      *o++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

std::u16string Utf16FromCesu8(const char* bytes, size_t size) {
  std::u16string out(size, u'\0');
  char16_t* o = out.data();
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < size) {
    const unsigned char lead = s[i];
    int extra;
    char32_t cp;
    char32_t min;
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
      *o++ = 0xFFFD;
      ++i;
      continue;
    }
    size_t j = i + 1;
    for (int k = 0; k < extra && j < size && (s[j] & 0xC0) == 0x80; ++k, ++j) cp = (cp << 6) | (s[j] & 0x3F);
    if (j - i != static_cast<size_t>(extra) + 1 || cp < min || cp > 0x10FFFF) {
      *o++ = 0xFFFD;
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(cp);
    }
    i = j;
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

}  // namespace engine
