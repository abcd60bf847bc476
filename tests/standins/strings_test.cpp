// The UTF-8 and UTF-16 conversions of the core framework, and the engine's CESU-8 ones:
// valid text both ways, and every kind of invalid input (a sequence cut short, a stray
// continuation byte, an overlong or surrogate or out-of-range code point, a lone surrogate) as
// U+FFFD, one for each place the decoder resumes; and text cut to a length in bytes.
#include <gtest/gtest.h>

#include <string>

#include "Cesu8.h"
#include "zelcore/Strings.h"

namespace {

// Each input beside what UTF-8 makes of it and what CESU-8 does. CESU-8 writes a character past
// U+FFFF as its two surrogate halves, three bytes each, so it keeps an encoded half as its unit;
// and after an invalid sequence it resumes at the byte after the lead, where UTF-8 resumes past
// the bytes the sequence took.
TEST(Strings, UTF8AndCesu8DecodeAndReplaceWhatIsInvalid) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string utf8;
    std::u16string cesu8;
  };
  const Row rows[] = {
      {"empty", "", u"", u""},
      {"ASCII", "abc", u"abc", u"abc"},
      {"two, three and four bytes", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"h\u00e9\u20ac\U0001F600",
       u"h\u00e9\u20ac\U0001F600"},
      {"the first and last of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000", u"\uD7FF\uE000"},
      {"a NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
      {"a high surrogate half", "\xED\xA0\x80z", u"\uFFFDz", u"\xD800z"},
      {"a low surrogate half", "\xED\xBF\xBFz", u"\uFFFDz", u"\xDFFFz"},
      {"a pair as its two halves", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD", u"\U0001F600"},
      {"a stray continuation byte", "a\x80z", u"a\uFFFDz", u"a\uFFFDz"},
      {"a lead byte at the end", "a\xC3", u"a\uFFFD", u"a\uFFFD"},
      {"a lead byte before ASCII", "\xC3(", u"\uFFFD(", u"\uFFFD("},
      {"three bytes cut after two", "\xE2\x82(", u"\uFFFD(", u"\uFFFD\uFFFD("},
      {"four bytes cut after three", "\xF0\x9F\x98", u"\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
      {"ASCII where the second byte goes", "\xE2(\xA1", u"\uFFFD(\uFFFD", u"\uFFFD(\uFFFD"},
      {"an overlong sequence", "\xC0\xAFz", u"\uFFFDz", u"\uFFFD\uFFFDz"},
      {"an overlong three bytes", "\xE0\x80\x80z", u"\uFFFDz", u"\uFFFD\uFFFD\uFFFDz"},
      {"an overlong four bytes", "\xF0\x8F\xBF\xBFz", u"\uFFFDz", u"\uFFFD\uFFFD\uFFFD\uFFFDz"},
      {"past U+10FFFF", "\xF4\x90\x80\x80z", u"\uFFFDz", u"\uFFFD\uFFFD\uFFFD\uFFFDz"},
      {"a five-byte lead", "\xF8\x88\x80z", u"\uFFFD\uFFFD\uFFFDz", u"\uFFFD\uFFFD\uFFFDz"},
      {"a byte no sequence starts with", "\xFFz", u"\uFFFDz", u"\uFFFDz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zelcore::UTF8to16(row.bytes), row.utf8);
    EXPECT_EQ(zelcore::UTF8to16(row.bytes.data(), row.bytes.size()), row.utf8);
    EXPECT_EQ(engine::Utf16FromCesu8(row.bytes.data(), row.bytes.size()), row.cesu8);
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

// A cut ends on a character boundary: a character the limit falls inside goes whole.
TEST(Strings, CutAtCharacterBoundaryCutsNoCharacterInTwo) {
  struct Row {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string cut;
  };
  const Row rows[] = {
      {"shorter than the limit", "abc", 5, "abc"},
      {"as long as the limit", "a\xC3\xA9", 3, "a\xC3\xA9"},
      {"ASCII", "abcdef", 4, "abcd"},
      {"a limit of 0", "abc", 0, ""},
      {"inside two bytes", "a\xC3\xA9z", 2, "a"},
      {"after two bytes", "a\xC3\xA9z", 3, "a\xC3\xA9"},
      {"after one byte of four", "a\xF0\x9F\x98\x80z", 2, "a"},
      {"after three bytes of four", "a\xF0\x9F\x98\x80z", 4, "a"},
      {"after four bytes", "a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zelcore::CutAtCharacterBoundary(row.text, row.limit), row.cut);
  }
}

}  // namespace
