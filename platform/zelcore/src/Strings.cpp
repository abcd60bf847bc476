/*
 * String helpers on UTF-16 text: conversion between UTF-8 and UTF-16, ASCII to UTF-16, ^-numbered
 * placeholders, case mapping and number parsing. Case mapping joins surrogate pairs into code
 * points, maps each through the C library's UTF-8 locale and writes them back as UTF-16; number
 * parsing clamps instead of overflowing.
 */
#include "zelcore/Strings.h"

#include <locale.h>
#include <wctype.h>

#include <limits>

#include "zelcore/UTF8Decoder.h"
#include "zelcore/UTF8Encoder.h"

namespace zelcore::utility {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// For example U+1F600 less 0x10000 is 0xF600, giving 0xD83D (0xD800 + 0x3D) and then 0xDE00
// (0xDC00 + 0x200).
void AppendUTF16(UTF16String& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

}  // namespace

UTF16String UTF8to16(const UTF8String& text) { return UTF8to16(text.data(), text.size()); }

UTF16String UTF8to16(const char* text, std::size_t size) {
  return DecodeUTF8<SurrogateHalves::kReplace>(text, size);
}

UTF8String UTF16to8(const UTF16String& text) {
  return EncodeUTF8<SurrogateUnits::kJoinPairs>(text.data(), text.size());
}

// Sized for the longest result, then cut to what was written: the room stays for the next text.
void UTF16to8(const UTF16String& text, UTF8String& out) {
  // One UTF-16 unit gives at most three bytes and a pair of two units gives four, so three per
  // unit is enough.
  out.resize(3 * text.size());
  out.resize(UTF16to8(text.data(), text.size(), out.data()));
}

std::size_t UTF16to8(const char16_t* text, std::size_t n, char* out) {
  return EncodeUTF8<SurrogateUnits::kJoinPairs>(text, n, out);
}

UTF16String AsciiToUTF16(const std::string& text) {
  UTF16String out;
  out.reserve(text.size());
  // Each byte from 0x80 up becomes one U+FFFD.
  for (unsigned char c : text) out.push_back(c < 0x80 ? c : kReplacement);
  return out;
}

// For example "^1 of ^2" with {"3", "5"} gives "3 of 5"; a ^ not followed by a digit that has a
// replacement stays as it is, and inserted text is not searched again.
UTF16String ReplaceInString(const UTF16String& templateText, const std::vector<UTF16String>& replacements) {
  UTF16String out;
  out.reserve(templateText.size());
  for (size_t i = 0; i < templateText.size(); ++i) {
    const char16_t c = templateText[i];
    if (c == u'^' && i + 1 < templateText.size()) {
      const char16_t digit = templateText[i + 1];
      if (digit >= u'1' && digit <= u'9' && static_cast<size_t>(digit - u'1') < replacements.size()) {
        out += replacements[digit - u'1'];
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

namespace {

// The case tables of Unicode, from the C library's UTF-8 locale (made once, kept for the process).
locale_t UnicodeLocale() {
  // newlocale returns zero when the locale is missing; the case functions then map ASCII only.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

template <typename Map>
void MapCodePoints(UTF16String& text, Map map) {
  UTF16String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    // A lone surrogate is no character and stays as it is.
    const bool lone = cp >= 0xD800 && cp <= 0xDFFF;
    const char32_t mapped = lone ? cp : static_cast<char32_t>(map(static_cast<wint_t>(cp)));
    // A mapped value beyond U+10FFFF is not a code point, so the original is kept.
    AppendUTF16(out, mapped <= 0x10FFFF ? mapped : cp);
  }
  text.swap(out);
}

}  // namespace

void ToUpperCase(UTF16String& text) {
  const locale_t locale = UnicodeLocale();
  MapCodePoints(text, [locale](wint_t c) {
    if (locale == static_cast<locale_t>(0)) return c < 0x80 ? static_cast<wint_t>(towupper(c)) : c;
    return towupper_l(c, locale);
  });
}

void ToLowerCase(UTF16String& text) {
  const locale_t locale = UnicodeLocale();
  MapCodePoints(text, [locale](wint_t c) {
    if (locale == static_cast<locale_t>(0)) return c < 0x80 ? static_cast<wint_t>(towlower(c)) : c;
    return towlower_l(c, locale);
  });
}

// Leading blanks, one sign, then digits up to the first other character: "  -12ab" gives -12, no
// digits give 0, and an overflowing value clamps to the limit of its sign.
long long StringToNumber(const UTF16String& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  constexpr long long kMax = std::numeric_limits<long long>::max();
  long long value = 0;
  bool clamped = false;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const int digit = text[i] - u'0';
    // Keeps value * 10 + digit within kMax; "-9223372036854775808" stops at its last digit and so
    // returns the minimum exactly.
    if (value > (kMax - digit) / 10) {
      clamped = true;
      break;
    }
    value = value * 10 + digit;
  }
  if (clamped) return negative ? std::numeric_limits<long long>::min() : kMax;
  return negative ? -value : value;
}

}  // namespace zelcore::utility
