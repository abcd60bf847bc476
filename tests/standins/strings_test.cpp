// The UTF-8 and UTF-16 conversions of the core framework, and the engine's CESU-8 ones:
// valid text both ways, and every kind of invalid input (a sequence cut short, a stray
// continuation byte, an overlong or surrogate or out-of-range code point, a lone surrogate) as
// U+FFFD, one for each maximal subpart; and text cut to a length in bytes.
#include <gtest/gtest.h>

#include <string>

#include "Cesu8.h"
#include "zelcore/Strings.h"

namespace {

// Each input beside what UTF-8 makes of it and what CESU-8 does. What is not valid becomes one
// U+FFFD for each maximal subpart, as the Unicode Standard recommends: a lead byte with the bytes
// after it that could still continue a valid sequence, or else a byte alone; decoding goes on at
// the byte that ended it. CESU-8 writes a character past U+FFFF as its two surrogate halves,
// three bytes each, so it keeps an encoded half as its unit.
TEST(Strings, UTF8AndCesu8DecodeAndReplaceWhatIsInvalid) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string utf8;
    std::u16string cesu8;
  };
  const std::u16string r2 = u"\uFFFD\uFFFD", r3 = r2 + u"\uFFFD", r4 = r3 + u"\uFFFD";
  const Row rows[] = {
      {"empty", "", u"", u""},
      {"ASCII", "abc", u"abc", u"abc"},
      {"two, three and four bytes", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"h\u00e9\u20ac\U0001F600",
       u"h\u00e9\u20ac\U0001F600"},
      {"the first and last of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000", u"\uD7FF\uE000"},
      {"a NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
      {"a high surrogate half", "\xED\xA0\x80z", r3 + u"z", u"\xD800z"},
      {"a low surrogate half", "\xED\xBF\xBFz", r3 + u"z", u"\xDFFFz"},
      {"a pair as its two halves", "\xED\xA0\xBD\xED\xB8\x80", r3 + r3, u"\U0001F600"},
      {"a stray continuation byte", "a\x80z", u"a\uFFFDz", u"a\uFFFDz"},
      {"continuation bytes after a whole character", "\xC3\xA9\x80\xBFz", u"\u00e9" + r2 + u"z",
       u"\u00e9" + r2 + u"z"},
      {"a lead byte at the end", "a\xC3", u"a\uFFFD", u"a\uFFFD"},
      {"a lead byte before ASCII", "\xC3(", u"\uFFFD(", u"\uFFFD("},
      {"a lead byte before another lead", "\xC3\xC3\xA9", u"\uFFFD\u00e9", u"\uFFFD\u00e9"},
      {"three bytes cut after two", "\xE2\x82(", u"\uFFFD(", u"\uFFFD("},
      {"three bytes cut after two, at the end", "a\xE2\x82", u"a\uFFFD", u"a\uFFFD"},
      {"four bytes cut after three", "\xF0\x9F\x98", u"\uFFFD", u"\uFFFD"},
      {"four bytes cut after two, before a whole character", "\xF0\x9F\xC3\xA9", u"\uFFFD\u00e9",
       u"\uFFFD\u00e9"},
      {"ASCII where the second byte goes", "\xE2(\xA1", u"\uFFFD(\uFFFD", u"\uFFFD(\uFFFD"},
      {"an overlong sequence", "\xC0\xAFz", r2 + u"z", r2 + u"z"},
      {"an overlong two bytes with C1", "\xC1\xBFz", r2 + u"z", r2 + u"z"},
      {"an overlong three bytes", "\xE0\x80\x80z", r3 + u"z", r3 + u"z"},
      {"an overlong four bytes", "\xF0\x8F\xBF\xBFz", r4 + u"z", r4 + u"z"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r4, r4},
      {"a lead past F4", "\xF5\x80\x80\x80z", r4 + u"z", r4 + u"z"},
      {"a five-byte lead", "\xF8\x88\x80z", r3 + u"z", r3 + u"z"},
      {"a byte no sequence starts with", "\xFFz", u"\uFFFDz", u"\uFFFDz"},
      {"overlongs, then ASCII", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", r4 + r4 + u"A", r4 + r4 + u"A"},
      {"the Unicode Standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       u"a" + r3 + u"b\uFFFDc" + r2 + u"d", u"a" + r3 + u"b\uFFFDc" + r2 + u"d"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zelcore::UTF8to16(row.bytes), row.utf8);
    EXPECT_EQ(zelcore::UTF8to16(row.bytes.data(), row.bytes.size()), row.utf8);
    EXPECT_EQ(engine::Utf16FromCesu8(row.bytes.data(), row.bytes.size()), row.cesu8);
  }
}

// Whatever two bytes come first, a valid character after them comes out whole, and no byte gives
// more than one unit.
TEST(Strings, NoValidCharacterAfterInvalidBytesIsSwallowed) {
  for (int first = 0x80; first <= 0xFF; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      const std::string bytes = {static_cast<char>(first), static_cast<char>(second), '\xF0', '\x9F', '\x98', '\x80'};
      for (const std::u16string& text :
           {zelcore::UTF8to16(bytes), engine::Utf16FromCesu8(bytes.data(), bytes.size())}) {
        ASSERT_LE(text.size(), 4u) << std::hex << first << " " << second;
        ASSERT_EQ(text.substr(text.size() - 2), u"\U0001F600") << std::hex << first << " " << second;
      }
    }
  }
}

// Each text beside what the UTF-8 encoder and the CESU-8 encoder make of it. UTF-8 joins a
// surrogate pair into one four-byte character and writes a surrogate on its own as U+FFFD; CESU-8
// writes every unit on its own, three bytes for a surrogate, paired or not.
TEST(Strings, UTF16to8AndCesu8Encode) {
  struct Row {
    const char* name;
    std::u16string text;
    std::string utf8;
    std::string cesu8;
  };
  const Row rows[] = {
      {"empty", u"", "", ""},
      {"ASCII", u"abc", "abc", "abc"},
      {"two, three and four bytes", u"h\u00e9\u20ac\U0001F600", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "h\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80"},
      {"U+07FF and U+0800", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80", "\xDF\xBF\xE0\xA0\x80"},
      {"U+D7FF, U+E000 and U+FFFF", u"\uD7FF\uE000\uFFFF", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
       "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
      {"the first and last pairs", u"\U00010000\U0010FC00\U0010FFFF",
       "\xF0\x90\x80\x80\xF4\x8F\xB0\x80\xF4\x8F\xBF\xBF",
       "\xED\xA0\x80\xED\xB0\x80\xED\xAF\xBF\xED\xB0\x80\xED\xAF\xBF\xED\xBF\xBF"},
      {"a high surrogate alone", u"a\xD800z", "a\xEF\xBF\xBDz", "a\xED\xA0\x80z"},
      {"a high surrogate at the end", u"a\xDBFF", "a\xEF\xBF\xBD", "a\xED\xAF\xBF"},
      {"a low surrogate alone", u"\xDC00z", "\xEF\xBF\xBDz", "\xED\xB0\x80z"},
      {"two high surrogates, then a low one", u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80",
       "\xED\xA0\x80\xED\xA0\xBD\xED\xB8\x80"},
      {"a pair the wrong way round", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xED\xB8\x80\xED\xA0\xBD"},
      {"longer than a short text", std::u16string(300, u'a') + u"\u00e9\U0001F600\xD800",
       std::string(300, 'a') + "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD",
       std::string(300, 'a') + "\xC3\xA9\xED\xA0\xBD\xED\xB8\x80\xED\xA0\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zelcore::UTF16to8(row.text), row.utf8);
    std::string out = "what the buffer held before";
    zelcore::UTF16to8(row.text, out);
    EXPECT_EQ(out, row.utf8) << "into a buffer, which it replaces";
    EXPECT_EQ(engine::Cesu8FromUtf16(row.text), row.cesu8);
    out = "what the buffer held before";
    engine::Cesu8FromUtf16(row.text, out);
    EXPECT_EQ(out, row.cesu8) << "into a buffer, which it replaces";
    std::string room(3 * row.text.size(), '#');
    room.resize(zelcore::UTF16to8(row.text.data(), row.text.size(), room.data()));
    EXPECT_EQ(room, row.utf8) << "through a pointer into room for three bytes a unit";
    room.assign(3 * row.text.size(), '#');
    room.resize(engine::Cesu8FromUtf16(row.text.data(), row.text.size(), room.data()));
    EXPECT_EQ(room, row.cesu8) << "through a pointer into room for three bytes a unit";
  }
}

}  // namespace
