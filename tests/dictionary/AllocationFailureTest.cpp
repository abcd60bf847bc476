// Reads that run out of memory, at each allocation in turn: nothing is thrown out of the
// dictionary, no file stays open, nothing leaks, and what was read before the failure answers,
// every entry made found through the index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "DictionaryFixtures.h"
#include "pembra/Dictionary.h"

namespace {

// Allocations through operator new left before one fails; negative: none fails.
long gAllocationsBeforeFailure = -1;
bool gFailed = false;

void* Allocate(std::size_t size) {
  if (gAllocationsBeforeFailure == 0) {
    gAllocationsBeforeFailure = -1;
    gFailed = true;
    return nullptr;
  }
  if (gAllocationsBeforeFailure > 0) --gAllocationsBeforeFailure;
  return std::malloc(size != 0 ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

std::size_t OpenFiles() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

std::u16string TextOf(const pembra::Dictionary& dictionary, const std::string& key) {
  return dictionary.Lookup(("$$$" + key + "=absent").c_str()).ToUTF16();
}

// The entries in the order a file holds them: a binary version-1 file by bucket.
std::vector<fixtures::Entry> InFileOrder(std::vector<fixtures::Entry> entries, bool byBucket) {
  if (byBucket) {
    std::stable_sort(entries.begin(), entries.end(), [](const fixtures::Entry& a, const fixtures::Entry& b) {
      return fixtures::BucketOf(a.key) < fixtures::BucketOf(b.key);
    });
  }
  return entries;
}

TEST(pembraAllocationFailure, AReadThatRunsOutOfMemoryFailsWithinTheDictionary) {
  // Eight-bit values that are no UTF-8, so that the converter of the application's encoding is
  // made and asked, more lines of them than are converted before its byte table is made.
  std::vector<fixtures::Entry> entries = fixtures::ManyEntries(90);
  std::string eightBit;
  for (fixtures::Entry& entry : entries) {
    eightBit += "\"$$$" + entry.key + "=caf\x8E\"\n";
    entry.value = u"caf\u00E9";
  }
  const std::vector<fixtures::Entry> plain = fixtures::ManyEntries(90);
  std::u16string utf16;
  for (const fixtures::Entry& entry : plain) {
    utf16 += std::u16string(entry.key.begin(), entry.key.end()) + u"=" + entry.value + u"\n";
  }
  const struct {
    const char* name;
    std::string bytes;
    std::vector<fixtures::Entry> entries;  // in the order the file holds them
  } kCases[] = {
      {"8-bit text", eightBit, entries},
      {"UTF-16 text", fixtures::Utf16Text(utf16, false), plain},
      {"version 1.0", fixtures::Version10(plain), InFileOrder(plain, true)},
      {"version 1.5", fixtures::Version15(plain), InFileOrder(plain, true)},
      {"version 2", fixtures::Version2(plain), plain},
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pembra-allocation-" + std::to_string(::getpid()))).string();
  for (const auto& c : kCases) {
    std::ofstream(path, std::ios::binary) << c.bytes;
    for (bool fromPath : {true, false}) {
      const std::string what = std::string(c.name) + (fromPath ? " from its path" : " from a stream");
      for (long failing = 0;; ++failing) {
        const std::size_t openFiles = OpenFiles();
        pembra::Dictionary dictionary;
        std::istringstream stream(c.bytes);
        gFailed = false;
        gAllocationsBeforeFailure = failing;
        try {
          if (fromPath) {
            dictionary.ReadFile(path);
          } else {
            dictionary.Read(&stream);
          }
        } catch (...) {
          gAllocationsBeforeFailure = -1;
          ADD_FAILURE() << what << ": allocation " << failing << " failed out of the read";
          break;
        }
        gAllocationsBeforeFailure = -1;
        ASSERT_EQ(OpenFiles(), openFiles) << what << ", allocation " << failing;
        // The entries read are the first ones of the file, and every one of them is found.
        std::size_t found = 0;
        for (const fixtures::Entry& entry : c.entries) {
          if (TextOf(dictionary, entry.key) != entry.value) break;
          ++found;
        }
        for (std::size_t i = found; i < c.entries.size(); ++i) {
          ASSERT_EQ(TextOf(dictionary, c.entries[i].key), u"absent") << what << ", allocation " << failing;
        }
        ASSERT_EQ(static_cast<std::size_t>(dictionary.NumKeys()), found) << what << ", allocation " << failing;
        if (!gFailed) {
          EXPECT_TRUE(dictionary.IsValid()) << what;
          EXPECT_EQ(found, c.entries.size()) << what;
          break;
        }
        ASSERT_FALSE(dictionary.IsValid()) << what << ", allocation " << failing;
      }
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
