/*
 * Resources are looked up first in the base resource manager, which holds those set in memory
 * through SetResource, and then as the file name.type in the Resources folder. Names that are
 * empty, hold a slash, or are "." or ".." never reach the file system, so a lookup stays inside
 * that folder. File reads open without blocking, take only regular files of at most 64 MiB, and
 * hand over bytes only on success. One process-wide manager serves the application; ClearResources
 * also empties its image cache.
 */
#include "arx/app/ResourceManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "arx/app/ImageCache.h"
#include "arx/testing.h"
#include "zelcore/Files.h"
#include "zelui/testing.h"

namespace arx::app {

namespace {

zelcore::File ResourceFile(const zelcore::UTF16String& name, const zelcore::UTF16String& type) {
  return zelcore::File(zelcore::Dir::ResourcesDir(), name + u"." + type);
}

bool IsPlainName(const zelcore::UTF16String& name) {
  return !name.empty() && name.find(u'/') == zelcore::UTF16String::npos && name != u"." && name != u"..";
}

// A resource is a regular file of a sane size: a pipe or a device in its place is no resource,
// opening it does not wait, and nothing is read from it.
bool ReadResourceFile(const zelcore::File& file, std::string& bytes) {
  // 64 << 20 is 67108864 bytes, 64 MiB.
  constexpr off_t kMaxResourceBytes = off_t{64} << 20;
  const int fd = ::open(file.Path().c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  std::string content;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxResourceBytes;
  if (ok) content.resize(static_cast<std::size_t>(info.st_size));
  std::size_t at = 0;
  while (ok && at < content.size()) {
    // pread reads at an explicit offset, so a short read continues where the last one stopped.
    const ssize_t got = ::pread(fd, &content[at], content.size() - at, static_cast<off_t>(at));
    // A zero read leaves at equal to the new size, which ends the loop.
    if (got == 0) content.resize(at);  // the file shrank meanwhile
    if (got > 0) at += static_cast<std::size_t>(got);
    // A read interrupted by a signal is retried; any other error ends the loop and fails the read.
    ok = got >= 0 || errno == EINTR;
  }
  ::close(fd);
  // On failure the caller's bytes are left untouched.
  if (ok) bytes.swap(content);
  return ok;
}

}  // namespace

bool ResourceManager::Exists(const zelcore::UTF16String& name, const zelcore::UTF16String& type) const {
  if (zelui::resources::ResourceManager::Exists(name, type)) return true;
  return IsPlainName(name) && IsPlainName(type) && ResourceFile(name, type).Exists();
}

bool ResourceManager::Read(const zelcore::UTF16String& name, const zelcore::UTF16String& type,
                           std::string& bytes) const {
  if (zelui::resources::ResourceManager::Read(name, type, bytes)) return true;
  if (!IsPlainName(name) || !IsPlainName(type)) return false;
  return ReadResourceFile(ResourceFile(name, type), bytes);
}

ResourceManager& GetAppResourceManager() {
  static ResourceManager manager;
  return manager;
}

}  // namespace arx::app

namespace arx::testing {

void SetResource(const zelcore::UTF16String& name, const zelcore::UTF16String& type, const std::string& bytes) {
  zelui::testing::SetResource(app::GetAppResourceManager(), name, type, bytes);
}

void ClearResources() {
  zelui::testing::ClearResources(app::GetAppResourceManager());
  zelui::testing::ClearImages(app::GetAppImageCache());
}

}  // namespace arx::testing
