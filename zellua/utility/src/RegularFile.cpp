#include "zellua/utility/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zellua::utility {

bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes) {
  // O_NONBLOCK: a pipe without a writer opens at once (and is then refused as no regular file).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uint64_t>(info.st_size) <= maxBytes;
  std::string read;
  if (ok) read.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (ok && got < read.size()) {
    const ssize_t count = ::read(fd, &read[got], read.size() - got);
    if (count < 0 && errno == EINTR) continue;
    ok = count >= 0;
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  ::close(fd);
  if (!ok) return false;
  read.resize(got);  // a file that shrank meanwhile; one that grew is read to its size when opened
  bytes = std::move(read);
  return true;
}

}  // namespace zellua::utility
