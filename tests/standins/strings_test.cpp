// The core framework's UTF-8 and UTF-16 conversions: valid text both ways, and every kind of
// invalid input (a sequence cut short, a stray continuation byte, an overlong or surrogate or
// out-of-range code point, a lone surrogate) as U+FFFD, one for each place the decoder resumes.
#include <gtest/gtest.h>

#include <string>

#include "zelcore/Strings.h"

namespace {

TEST(Strings, UTF8to16DecodesAndReplacesWhatIsInvalid) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string text;
  };
  const Row rows[] = {
      {"empty", "", u""},
      {"ASCII", "abc", u"abc"},
      {"two, three and four bytes", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"h\u00e9\u20ac\U0001F600"},
      {"a NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"a stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"a lead byte at the end", "a\xC3", u"a\uFFFD"},
      {"a lead byte before ASCII", "\xC3(", u"\uFFFD("},
      {"three bytes cut after two", "\xE2\x82(", u"\uFFFD("},
      {"four bytes cut after three", "\xF0\x9F\x98", u"\uFFFD"},
      {"an overlong sequence", "\xC0\xAFz", u"\uFFFDz"},
      {"a surrogate in three bytes", "\xED\xA0\x80z", u"\uFFFDz"},
      {"past U+10FFFF", "\xF4\x90\x80\x80z", u"\uFFFDz"},
      {"a five-byte lead", "\xF8\x88\x80z", u"\uFFFD\uFFFD\uFFFDz"},
      {"a byte no sequence starts with", "\xFFz", u"\uFFFDz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zelcore::UTF8to16(row.bytes), row.text);
    EXPECT_EQ(zelcore::UTF8to16(row.bytes.data(), row.bytes.size()), row.text);
  }
}

TEST(Strings, UTF16to8EncodesAndReplacesLoneSurrogates) {
  struct Row {
    const char* name;
    std::u16string text;
    std::string bytes;
  };
  const Row rows[] = {
      {"empty", u"", ""},
      {"ASCII", u"abc", "abc"},
      {"two, three and four bytes", u"h\u00e9\u20ac\U0001F600", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"U+07FF and U+0800", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {"a high surrogate alone", u"a\xD800z", "a\xEF\xBF\xBDz"},
      {"a high surrogate at the end", u"a\xDBFF", "a\xEF\xBF\xBD"},
      {"a low surrogate alone", u"\xDC00z", "\xEF\xBF\xBDz"},
      {"two high surrogates, then a low one", u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"a pair the wrong way round", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zelcore::UTF16to8(row.text), row.bytes);
    std::string out = "what the buffer held before";
    zelcore::UTF16to8(row.text, out);
    EXPECT_EQ(out, row.bytes) << "into a buffer, which it replaces";
  }
}

}  // namespace
