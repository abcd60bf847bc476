// The safe read of a whole file that the host, the XML driver and views from XML share: a regular
// file of at most the bound is read whole; anything else is refused at once, nothing read from it
// and the caller's bytes left as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "zellua/utility/RegularFile.h"

namespace {

namespace fs = std::filesystem;

class RegularFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/regular-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir;
};

TEST_F(RegularFile, ReadsARegularFileUpToTheBoundWhole) {
  constexpr std::uint64_t kBound = 8;
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"empty", ""},
      {"bytes of every kind", std::string("a\0\xFF\n", 4)},
      {"exactly the bound", "12345678"},
  };
  for (const auto& row : rows) {
    std::string bytes = "what the buffer held before";
    EXPECT_TRUE(zellua::utility::ReadRegularFile(Write("file", row.bytes), kBound, bytes)) << row.name;
    EXPECT_EQ(bytes, row.bytes) << row.name;
  }
}

TEST_F(RegularFile, RefusesAtOnceWhatIsNoRegularFileOfAtMostTheBound) {
  const std::string pipe = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: a plain open would wait
  const std::string device = (dir / "zeros").string();
  ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);  // a plain read would never end
  const std::string large = Write("large", "123456789");
  const std::string sparse = Write("sparse", "");
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{1} << 40), 0);  // a terabyte that takes no room
  const struct {
    const char* name;
    std::string path;
    std::uint64_t bound;
  } rows[] = {
      {"a pipe nobody writes to", pipe, 64},
      {"a device", device, 64},
      {"one byte past the bound", large, 8},
      {"a file far past the bound", sparse, std::uint64_t{64} << 20},
      {"a folder", dir.string(), 64},
      {"a missing file", (dir / "missing").string(), 64},
      {"an empty path", "", 64},
  };
  for (const auto& row : rows) {
    std::string bytes = "kept";
    EXPECT_FALSE(zellua::utility::ReadRegularFile(row.path, row.bound, bytes)) << row.name;
    EXPECT_EQ(bytes, "kept") << row.name;
  }
}

}  // namespace
