// Literals through the public interface.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryFormat.h"
#include "DictionaryFixtures.h"
#include "pembra/pembra.h"

namespace {

using pembra::Dictionary;
using pembra::EncodingInfo;
using pembra::Quillet;

const EncodingInfo kUTF8{EncodingInfo::kUTF8};

// Shared UTF-8 encoding passed to lookups, so both the literal's bytes and its default text are
// decoded as UTF-8.
Dictionary& Sample() {
  // Function-local statics: the dictionary is read only on the first call, and every test in this
  // file that calls Sample shares it afterwards.
  static Dictionary dictionary;
  static bool read = false;
  if (!read) {
    // The first line holds a quoted "$$$" entry and the second a bare one; the test below expects
    // the stored "^Qx^Q" to come back as "\"x\"".
    std::istringstream text("\"$$$/app/Title=Glimmet\"\n/app/Quote=^Qx^Q\n");
    dictionary.Read(&text);
    read = true;
  }
  return dictionary;
}

TEST(pembraLiteralLookup, KeyOrDefaultOrEmpty) {
  const struct {
    const char* literal;
    std::u16string expected;
    bool hasKey;
  } cases[] = {
      {"$$$/app/Title=Other default", u"Glimmet", true},
      {"$$$/app/Title", u"Glimmet", true},
      {"/app/Title=x", u"Glimmet", true},
      {"$$$/app/Quote=unused", u"\"x\"", true},  // stored as converted
      {"$$$/key=default", u"default", false},
      {"$$$/key=^Q#{amp}\\n", u"\"&\n", false},  // a default's escapes are converted
      {"x=y", u"y", false},
      {"$$$/absent", u"", false},
      {"$$/app/Title=default", u"", false},
      {"$", u"", false},
      {"", u"", false},
  };
  // Each literal is checked by both Lookup and HasKey. A found key wins over any default, and the
  // "$$$" prefix may be left off. An unfound key gives its default after "=", or empty text if it
  // has none. "$$" or "$" alone gives empty text and no key, even with a default.
  for (const auto& c : cases) {
    EXPECT_EQ(Sample().Lookup(c.literal, &kUTF8).ToUTF16(), c.expected) << c.literal;
    EXPECT_EQ(Sample().HasKey(c.literal, &kUTF8), c.hasKey) << c.literal;
  }
  // A null literal needs no encoding argument and gives empty text and no key.
  EXPECT_TRUE(Sample().Lookup(nullptr).ToUTF16().empty());
  EXPECT_FALSE(Sample().HasKey(nullptr));
}

TEST(pembraLiteralLookup, DefaultTextEncodings) {
  Dictionary empty;
  // With no EncodingInfo, each byte becomes one UTF-16 unit, so 0xE9 becomes U+00E9.
  EXPECT_EQ(empty.Lookup("$$$/k=caf\xE9").ToUTF16(), u"caf\u00E9");  // no encoding: bytes as units
  const EncodingInfo application{EncodingInfo::kApplicationEncoding};
  EXPECT_EQ(empty.Lookup("$$$/k=caf\xE9", &application).ToUTF16(), u"caf\u00E9");
  EXPECT_EQ(empty.Lookup("$$$/k=caf\xC3\xA9", &kUTF8).ToUTF16(), u"caf\u00E9");
  // Not UTF-8: a replacement character, never an exception.
  std::u16string invalid;
  // 0xE9 followed by the end of the string is not a UTF-8 sequence. It yields one U+FFFD in its
  // place.
  EXPECT_NO_THROW(invalid = empty.Lookup("$$$/k=caf\xE9", &kUTF8).ToUTF16());
  EXPECT_EQ(invalid, u"caf\uFFFD");
}

TEST(pembraLiteralLookup, UnreadDictionaryIdGivesTheDefaultText) {
  // A Quillet built straight from a literal and an id of 7 gives the literal's default text.
  EXPECT_EQ(Quillet("$$$/app/Title=Hello", 7, &kUTF8).ToUTF16(), u"Hello");
  // With no default, the size is 1, which counts only the terminating NUL.
  EXPECT_EQ(Quillet("$$$/app/Title", 0, &kUTF8).GetUnicodeSize(), 1u);
}

TEST(pembraQuillet, GetUnicodeCopiesWhatFits) {
  const Quillet five = Dictionary().Lookup("$$$/k=abcde");
  // The size includes the terminator: five letters plus NUL gives 6.
  ASSERT_EQ(five.GetUnicodeSize(), 6u);
  const char16_t kUntouched = u'#';

  std::vector<char16_t> buffer(8, kUntouched);
  // A capacity of 8 is at least the size of 6, so the whole text and its NUL are copied.
  five.GetUnicode(buffer.data(), buffer.size());
  EXPECT_EQ(std::u16string(buffer.data()), u"abcde");

  buffer.assign(8, kUntouched);
  // A capacity of 1 leaves room only for the NUL, so nothing past buffer[0] is written.
  five.GetUnicode(buffer.data(), 1);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(buffer[1], kUntouched);

  buffer.assign(8, kUntouched);
  try {
    // With the third argument true and a capacity of 3, "ab" plus NUL is written first and then
    // TkErrException is thrown. buffer[3] stays '#'.
    five.GetUnicode(buffer.data(), 3, true);
    ADD_FAILURE() << "expected 'BUFF'";
  } catch (const pembra::TkErrException& error) {
    EXPECT_EQ(error.Code(), pembra::kErrBufferTooSmall);
    EXPECT_STREQ(error.what(), "TkErr 'BUFF'");
  }
  EXPECT_EQ(std::u16string(buffer.data()), u"ab");  // the truncated copy was made
  EXPECT_EQ(buffer[3], kUntouched);

  buffer.assign(8, kUntouched);
  // With false, the same capacity truncates silently.
  EXPECT_NO_THROW(five.GetUnicode(buffer.data(), 3, false));
  EXPECT_EQ(std::u16string(buffer.data()), u"ab");
}

TEST(pembraQuillet, CapacityZeroWritesNothing) {
  const Quillet text = Dictionary().Lookup("$$$/k=abc");
  char16_t guard[2] = {u'#', u'#'};
  // A capacity of 0 writes nothing, not even a NUL, at or before the pointer.
  text.GetUnicode(guard + 1, 0);
  EXPECT_EQ(guard[0], u'#');
  EXPECT_EQ(guard[1], u'#');
  EXPECT_THROW(text.GetUnicode(guard + 1, 0, true), pembra::TkErrException);
  EXPECT_EQ(guard[0], u'#');
  // A null buffer with a nonzero capacity does not throw.
  EXPECT_NO_THROW(text.GetUnicode(nullptr, 4));

  // A default-constructed Quillet has size 1, so GetUnicode writes only its NUL.
  const Quillet empty;
  EXPECT_EQ(empty.GetUnicodeSize(), 1u);
  char16_t one = u'#';
  empty.GetUnicode(&one, 1, true);
  EXPECT_EQ(one, u'\0');
}

TEST(pembraQuillet, CopiesShareAndOutliveTheirDictionary) {
  Quillet copy;
  {
    Dictionary dictionary;
    std::istringstream text("/k=kept\n");
    dictionary.Read(&text);
    const Quillet original = dictionary.Lookup("$$$/k");
    // The copy is made inside the scope, so the dictionary is destroyed before the copy is read.
    copy = original;
  }
  EXPECT_EQ(copy.ToUTF16(), u"kept");
  Quillet moved = std::move(copy);
  EXPECT_EQ(moved.ToUTF16(), u"kept");
}

TEST(pembraQuillet, ValuesUsedInPlaceOutliveTheFileTheyWereReadFrom) {
  // Binary values in the host's byte order stay in the file's bytes; a value
  // replaced by a later line shares the dictionary's block of text values.
  const std::vector<fixtures::Entry> entries = {{"/a", u"in place"}, {"/bc", u"shifted by one byte"}};
  // Both binary formats are checked. For each, the two values read in place and one value replaced
  // by a text line must all survive the dictionary.
  for (const std::string& file : {fixtures::Version10(entries), fixtures::Version2(entries)}) {
    Quillet a, bc, replaced;
    {
      Dictionary dictionary;
      std::istringstream binary(file);
      dictionary.Read(&binary);
      a = dictionary.Lookup("$$$/a");
      bc = dictionary.Lookup("$$$/bc");
      std::istringstream text("/bc=replaced\n");
      dictionary.Read(&text);
      replaced = dictionary.Lookup("$$$/bc");
    }
    EXPECT_EQ(a.ToUTF16(), u"in place");
    EXPECT_EQ(bc.ToUTF16(), u"shifted by one byte");
    EXPECT_EQ(replaced.ToUTF16(), u"replaced");
  }
}

// A folder of its own in the temporary folder, removed with what it holds.
struct TempFolder {
  // The folder is named from the process id, so it is the same path for each TempFolder in one
  // process. Only one may exist at a time, or the first destructor removes the other's files.
  TempFolder() : path(std::filesystem::temp_directory_path() / ("pembra-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  // Returns a std::string, so the result can go straight to ReadFile, c_str() or std::ofstream.
  std::string operator/(const char* name) const { return (path / name).string(); }
  std::filesystem::path path;
};

TEST(pembraDictionary, ReadFileReadsOnlyRegularFilesAndNeverWaits) {
  TempFolder folder;
  // A FIFO with no writer: the check below needs ReadFile to return without blocking.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);  // no writer: a plain open would wait
  std::filesystem::create_symlink("/dev/zero", folder / "zeros");
  std::filesystem::create_directory(folder / "folder");
  // A missing path, a FIFO, a symlink to a device and a directory each give false from ReadFile.
  // Each leaves the dictionary valid.
  for (const std::string& path : {folder / "missing", folder / "pipe", folder / "zeros", folder / "folder"}) {
    Dictionary dictionary;
    EXPECT_FALSE(dictionary.ReadFile(path)) << path;
    EXPECT_TRUE(dictionary.IsValid()) << path;
  }

  std::ofstream(folder / "good.dat") << "/k=v\n";
  Dictionary dictionary;
  EXPECT_TRUE(dictionary.ReadFile(folder / "good.dat"));
  // The stored "v" wins over the literal's default.
  EXPECT_EQ(dictionary.Lookup("$$$/k=default").ToUTF16(), u"v");
}

// Each byte becomes one unit. This matches UTF-16 only for ASCII text, which is all the fixture
// text here is.
std::u16string Widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string TextOf(const Dictionary& dictionary, const std::string& key) {
  // Appends "=absent", so a key that is not found reads as u"absent" rather than empty text.
  return dictionary.Lookup(("$$$" + key + "=absent").c_str()).ToUTF16();
}

// A file read from its path gives what the same bytes give from a stream: every format, version-2
// values on an even and on an odd offset in the file, and a second file merged into the first,
// whose repeated keys are dropped by writing into the bytes the store keeps.
TEST(pembraDictionary, ReadFileGivesWhatReadGives) {
  // 310 entries are made, but the first file keeps only 300. The last ten exist only in the second
  // file.
  std::vector<fixtures::Entry> entries = fixtures::ManyEntries(310);
  // The second file: ten keys of the first with other values, and ten keys of its own.
  std::vector<fixtures::Entry> changed(entries.begin(), entries.begin() + 10);
  for (fixtures::Entry& entry : changed) entry.value = u"changed " + entry.value;
  // These last ten are copied before the resize below drops them from entries.
  changed.insert(changed.end(), entries.end() - 10, entries.end());
  entries.resize(300);
  const std::string text = fixtures::TextDictionary(entries);
  const std::string version2 = fixtures::Version2(entries);
  fixtures::Version2Options otherHeader;
  otherHeader.headerText = "fixture, one byte longer";
  const std::string version2Shifted = fixtures::Version2(entries, otherHeader);
  const auto valuesOffset = [](const std::string& file) {
    return pembra_private::InPlaceValuesOffset(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  };
  // The header one byte longer moves the version-2 values to the other parity. This covers both
  // even and odd offsets.
  ASSERT_NE(valuesOffset(version2) % 2, valuesOffset(version2Shifted) % 2);

  const struct {
    const char* name;
    std::vector<std::string> files;
  } kCases[] = {
      {"UTF-8 text", {text}},
      {"UTF-16 text, little-endian", {fixtures::Utf16Text(Widened(text), false)}},
      {"UTF-16 text, big-endian", {fixtures::Utf16Text(Widened(text), true)}},
      {"version 1.0", {fixtures::Version10(entries)}},
      {"version 1.5", {fixtures::Version15(entries)}},
      {"version 2", {version2}},
      {"version 2, values shifted by one byte", {version2Shifted}},
      {"version 2, then a file merged into it", {version2, fixtures::Version2(changed)}},
  };
  // Each case gets a fresh folder and files part0, part1, and so on. fromFile and fromStream read
  // the same bytes in the same order.
  for (const auto& c : kCases) {
    TempFolder folder;
    Dictionary fromFile, fromStream;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      const std::string path = folder / ("part" + std::to_string(i)).c_str();
      std::ofstream(path, std::ios::binary) << c.files[i];
      EXPECT_TRUE(fromFile.ReadFile(path)) << c.name;
      std::istringstream in(c.files[i]);
      fromStream.Read(&in);
    }
    EXPECT_TRUE(fromFile.IsValid()) << c.name;
    EXPECT_EQ(fromFile.NumKeys(), fromStream.NumKeys()) << c.name;
    // Keys from both lists are compared. In single-file cases the ten keys of the second file's
    // own must read as "absent" in both dictionaries.
    for (const auto* list : {&entries, &changed}) {
      for (const fixtures::Entry& entry : *list) {
        ASSERT_EQ(TextOf(fromFile, entry.key), TextOf(fromStream, entry.key)) << c.name << ": " << entry.key;
      }
    }
    // changed[0] shares its key with entries[0]. Only the merged case should show the second
    // file's "changed " value.
    EXPECT_EQ(TextOf(fromFile, changed[0].key), c.files.size() > 1 ? changed[0].value : entries[0].value) << c.name;
  }
}

// The bytes of a file read from its path stay what they were when it is replaced the way files in
// use are replaced (a new file renamed over it) or removed.
TEST(pembraDictionary, FileReadFromItsPathOutlivesItsReplacement) {
  TempFolder folder;
  const std::vector<fixtures::Entry> entries = fixtures::ManyEntries(50);
  std::vector<fixtures::Entry> other = entries;
  for (fixtures::Entry& entry : other) entry.value = u"other";
  std::ofstream(folder / "dictionary.dat", std::ios::binary) << fixtures::TextDictionary(entries);
  Dictionary replaced, removed;
  // Two dictionaries read the same file. Afterwards one sees it renamed over and the other sees it
  // removed.
  ASSERT_TRUE(replaced.ReadFile(folder / "dictionary.dat"));
  ASSERT_TRUE(removed.ReadFile(folder / "dictionary.dat"));

  std::ofstream(folder / "new.dat", std::ios::binary) << fixtures::TextDictionary(other);
  // rename swaps in the new file. Lookups must still give the bytes read before the swap, not
  // "other".
  ASSERT_EQ(std::rename((folder / "new.dat").c_str(), (folder / "dictionary.dat").c_str()), 0);
  for (const fixtures::Entry& entry : entries) EXPECT_EQ(TextOf(replaced, entry.key), entry.value) << entry.key;
  std::filesystem::remove(folder / "dictionary.dat");
  for (const fixtures::Entry& entry : entries) EXPECT_EQ(TextOf(removed, entry.key), entry.value) << entry.key;
}

TEST(pembraDictionary, FileLargerThanAnyDictionaryIsBrokenAndNotRead) {
  TempFolder folder;
  std::ofstream(folder / "large.dat") << "/k=v\n";
  // The size is 256 MiB plus one byte (268435457). Resizing a sparse file takes no disk space for
  // the added bytes.
  std::filesystem::resize_file(folder / "large.dat", (std::uintmax_t{256} << 20) + 1);  // sparse
  Dictionary dictionary;
  // ReadFile returns true for this regular file. IsValid is false and no keys are added, since the
  // size exceeds the limit.
  EXPECT_TRUE(dictionary.ReadFile(folder / "large.dat"));
  EXPECT_FALSE(dictionary.IsValid());
  EXPECT_EQ(dictionary.NumKeys(), 0);
}

}  // namespace
