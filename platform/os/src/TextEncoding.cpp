#include "os/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace os {

namespace {

// iconv converts to its own form, UCS-4 in the host's order, in one step and without
// loading a module of its own; UTF-16 takes a second step, three times the work.
constexpr const char* kHostUCS4 = "WCHAR_T";
static_assert(sizeof(wchar_t) == 4, "the C library's wide characters are UCS-4");

const iconv_t kInvalidHandle = reinterpret_cast<iconv_t>(-1);

std::mutex& EncodingMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& ApplicationEncoding() {
  static std::string encoding = kMacRomanEncoding;
  return encoding;
}

// Runs iconv over the whole input into `characters`, which grows as needed, then
// writes them to `out` as UTF-16. A call with no input (`flush`) writes out whatever shift
// state the converter still holds.
bool RunIconv(iconv_t handle, const char* bytes, std::size_t length, std::u32string& characters,
              std::u16string& out) {
  // Back to the initial shift state, whatever an earlier failed call left.
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  if (characters.size() < length + 4) characters.resize(length + 4);
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = length;
  std::size_t used = 0;  // bytes of `characters` written so far
  bool flushed = false;
  while (!flushed) {
    char* outPtr = reinterpret_cast<char*>(&characters[0]) + used;
    std::size_t outLeft = characters.size() * sizeof(char32_t) - used;
    const std::size_t before = outLeft;
    const bool flush = inLeft == 0;
    const std::size_t rc = flush ? iconv(handle, nullptr, nullptr, &outPtr, &outLeft)
                                 : iconv(handle, &in, &inLeft, &outPtr, &outLeft);
    used += before - outLeft;
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno != E2BIG) return false;  // EILSEQ or EINVAL: not valid text in this encoding
      characters.resize(characters.size() * 2);
      continue;
    }
    flushed = flush;
  }
  const std::size_t count = used / sizeof(char32_t);
  // Almost always every character is one unit below the surrogates.
  out.resize(count);
  const char32_t* from = characters.data();
  char16_t* to = out.data();
  char32_t above = 0;  // 0x10000 or more once a character is U+D800 or above
  for (std::size_t i = 0; i < count; ++i) {
    to[i] = static_cast<char16_t>(from[i]);
    above |= from[i] + 0x2800;
  }
  if (above < 0x10000) return true;
  out.resize(2 * count);
  std::size_t units = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t c = characters[i];
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;  // no character
    if (c >= 0x10000) {
      out[units++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out[units++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out[units++] = static_cast<char16_t>(c);
    }
  }
  out.resize(units);
  return true;
}

}  // namespace

std::string GetApplicationTextEncoding() {
  std::lock_guard<std::mutex> lock(EncodingMutex());
  return ApplicationEncoding();
}

void SetApplicationTextEncoding(const std::string& encoding) {
  std::lock_guard<std::mutex> lock(EncodingMutex());
  ApplicationEncoding() = encoding;
}

TextToUnicodeConverter::TextToUnicodeConverter(const std::string& encoding) {
  const iconv_t handle = iconv_open(kHostUCS4, encoding.c_str());
  if (handle == kInvalidHandle) return;
  handle_ = handle;
  // Most 8-bit encodings leave ASCII as it is; such text is then widened directly. The probe
  // allocates: when that fails, the descriptor is closed here, since no destructor runs for a
  // converter whose construction throws.
  try {
    char ascii[127];
    for (int i = 0; i < 127; ++i) ascii[i] = static_cast<char>(i + 1);
    std::u16string wide;
    if (RunIconv(handle, ascii, sizeof ascii, characters_, wide) && wide.size() == 127) {
      asciiIsIdentity_ = true;
      for (int i = 0; i < 127; ++i) {
        if (wide[i] != static_cast<char16_t>(i + 1)) asciiIsIdentity_ = false;
      }
    }
  } catch (...) {
    iconv_close(handle);
    throw;
  }
}

TextToUnicodeConverter::~TextToUnicodeConverter() {
  if (handle_ != nullptr) iconv_close(static_cast<iconv_t>(handle_));
}

bool TextToUnicodeConverter::Convert(const char* bytes, std::size_t length, std::u16string& out) {
  out.clear();
  if (handle_ == nullptr) return false;
  if (asciiIsIdentity_) {
    bool ascii = true;
    for (std::size_t i = 0; i < length && ascii; ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      ascii = c != 0 && c < 0x80;
    }
    if (ascii) {
      out.assign(bytes, bytes + length);
      return true;
    }
  }
  if (RunIconv(static_cast<iconv_t>(handle_), bytes, length, characters_, out)) return true;
  out.clear();
  return false;
}

bool ConvertTextToUnicode(const std::string& encoding, const char* bytes, std::size_t length,
                          std::u16string& out) {
  TextToUnicodeConverter converter(encoding);
  return converter.Convert(bytes, length, out);
}

}  // namespace os
