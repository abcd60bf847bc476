#pragma once
// Duktape keeps strings as CESU-8: every UTF-16 code unit, surrogates included, on its own as
// one to three bytes. Converting unit by unit keeps a lone surrogate and gives the page the
// same string length as the host sees.
#include <cstddef>
#include <string>

namespace engine {

// In a string made once, to the size of the result.
std::string Cesu8FromUtf16(const std::u16string& text);
// The same into out, which it replaces, sized once for the longest result (three bytes a unit).
void Cesu8FromUtf16(const std::u16string& text, std::string& out);
// The same for n units into out, which has room for 3 * n bytes; returns the bytes written.
size_t Cesu8FromUtf16(const char16_t* text, size_t n, char* out);
// The core framework's UTF-8 decoder, keeping encoded surrogate halves: a four-byte sequence
// becomes its surrogate pair, and what is not valid one U+FFFD for each maximal subpart.
std::u16string Utf16FromCesu8(const char* bytes, size_t size);

}  // namespace engine
