#include "Cesu8.h"

#include "zelcore/UTF8Decoder.h"
#include "zelcore/UTF8Encoder.h"

namespace engine {

using zelcore::utility::SurrogateUnits;

std::string Cesu8FromUtf16(const std::u16string& text) {
  return zelcore::utility::EncodeUTF8<SurrogateUnits::kEachAlone>(text.data(), text.size());
}

// Sized for the longest result (three bytes a unit), then cut to what was written.
void Cesu8FromUtf16(const std::u16string& text, std::string& out) {
  out.resize(3 * text.size());
  out.resize(Cesu8FromUtf16(text.data(), text.size(), out.data()));
}

size_t Cesu8FromUtf16(const char16_t* text, size_t n, char* out) {
  return zelcore::utility::EncodeUTF8<SurrogateUnits::kEachAlone>(text, n, out);
}

std::u16string Utf16FromCesu8(const char* bytes, size_t size) {
  using zelcore::utility::SurrogateHalves;
  return zelcore::utility::DecodeUTF8<SurrogateHalves::kKeep>(bytes, size);
}

}  // namespace engine
