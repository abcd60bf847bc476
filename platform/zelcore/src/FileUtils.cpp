/*
 * File-system helpers that answer false instead of throwing: each one that takes a path gives
 * false for an empty path, and errors from the filesystem library or POSIX calls become that
 * false.
 */
#include "zelcore/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zelcore {

namespace fs = std::filesystem;

// Errors from creating are ignored; the answer is whether a folder stands there afterwards, so an
// existing folder gives true and a file at that path gives false.
bool FileUtils::EnsureDirectoryExists(const Dir& dir) {
  if (dir.IsEmpty()) return false;
  std::error_code ec;
  fs::create_directories(dir.Path(), ec);
  return dir.Exists();
}

bool FileUtils::RemoveFile(const File& file) {
  if (file.Path().empty()) return false;
  std::error_code ec;
  return fs::remove(file.Path(), ec);
}

bool FileUtils::CreateNewFile(const File& file) {
  if (file.Path().empty()) return false;
  // O_EXCL makes the open fail when anything already has that name, so true means this call made
  // the file, which is left empty.
  const int fd = ::open(file.Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void FileUtils::ReplaceIllegalFileNameCharacters(UTF16String& name, char16_t replacement) {
  static constexpr char16_t kIllegal[] = u"/\\:*?\"<>|";
  for (char16_t& c : name) {
    if (c < 0x20 || c == 0x7F || UTF16String::traits_type::find(kIllegal, sizeof kIllegal / 2 - 1, c) != nullptr)
      c = replacement;
  }
}

bool FileUtils::Copy(const File& source, const File& destination) {
  if (source.Path().empty() || destination.Path().empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(source.Path(), ec)) return false;
  // With copy_options::none, copy_file reports an error when the destination exists, so that case
  // gives false.
  return fs::copy_file(source.Path(), destination.Path(), fs::copy_options::none, ec) && !ec;
}

bool FileUtils::SimpleAppendStringToFile(const File& file, const UTF8String& text) {
  if (file.Path().empty()) return false;
  // Only a regular file is appended to; the open never waits (on a pipe without a reader).
  const int fd = ::open(file.Path().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // A short write goes on from where it stopped and an interrupted write is retried; any other
  // failure ends the loop with false.
  for (std::size_t written = 0; ok && written < text.size();) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    ok = count > 0;
    if (ok) written += static_cast<std::size_t>(count);
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace zelcore
