#pragma once
// The one UTF-8 encoder, for UTF-8 (UTF16to8) and for what writes in its fashion (the script
// engine's CESU-8): a unit below U+0080 in one byte, below U+0800 in two, any other in three. The
// two differ in surrogates, which the option names. The encoder is defined here so that each
// user's copy is compiled with its option fixed: as fast as one written for that user alone.
#include <cstddef>
#include <memory>
#include <string>

namespace zelcore::utility {

enum class SurrogateUnits {
  kJoinPairs,  // a high surrogate and the low one after it are one character in four bytes, as
               // UTF-8 has it; a surrogate on its own is no character and becomes U+FFFD
  kEachAlone,  // every unit on its own, a surrogate in three bytes, as CESU-8 writes them
};

// Writes the n units at text into out, which has room for three bytes a unit (a pair joined
// gives four bytes for two units); returns the bytes written. A character costs a compare and a
// store, not a check of the room left.
template <SurrogateUnits surrogates>
std::size_t EncodeUTF8(const char16_t* text, std::size_t n, char* out) {
  constexpr char32_t kReplacement = 0xFFFD;
  char* o = out;
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
      continue;
    }
    if (surrogates == SurrogateUnits::kJoinPairs && cp >= 0xD800 && cp <= 0xDFFF) {
      if (cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        cp = kReplacement;
      }
    }
    if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (surrogates == SurrogateUnits::kEachAlone || cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return static_cast<std::size_t>(o - out);
}

// The n units at text in a string made once, to their size, so that a string kept long holds no
// room beyond its text. They are encoded first into room for the longest result: on the stack
// for a short text, so that it costs the string's allocation alone; for a longer one a block
// let go at once, which costs less than a pass to count the bytes ahead.
template <SurrogateUnits surrogates>
std::string EncodeUTF8(const char16_t* text, std::size_t n) {
  constexpr std::size_t kShortUnits = 256;
  if (n <= kShortUnits) {
    char bytes[3 * kShortUnits];
    return std::string(bytes, EncodeUTF8<surrogates>(text, n, bytes));
  }
  const std::unique_ptr<char[]> bytes(new char[3 * n]);
  return std::string(bytes.get(), EncodeUTF8<surrogates>(text, n, bytes.get()));
}

}  // namespace zelcore::utility
