#pragma once
// Dictionary files read whole into one shared buffer, or mapped whole, and the
// bound on their size.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "LargeMemory.h"
#include "RefCount.h"

namespace pembra_private {

// No dictionary is larger; a larger file or stream is a broken one.
inline constexpr std::size_t kMaxDictionaryBytes = std::size_t{256} << 20;

// The bytes of one dictionary file. Stores that use a file's tables in place
// keep its buffer alive.
class ByteBuffer final : public RefCountObj {
 public:
  // The bytes are not set. With `oddStart`, the first byte lies at an odd
  // address, and so does every byte at an even offset.
  static RefPtr<ByteBuffer> Make(std::size_t size, bool oddStart = false);
  static RefPtr<ByteBuffer> Copy(const std::uint8_t* data, std::size_t size);
  // The `size` bytes a private mapping of a file holds at `mapped`, unmapped with
  // the buffer.
  static RefPtr<ByteBuffer> Mapped(void* mapped, std::size_t size);
  std::uint8_t* Data() { return data_; }
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Forgets the bytes past `size` (no larger than Size()).
  void Shrink(std::size_t size) { size_ = size < size_ ? size : size_; }

 private:
  ByteBuffer(Storage storage, std::size_t size, bool oddStart)
      : storage_(std::move(storage)), data_(storage_.Data() + (oddStart ? 1 : 0)), size_(size) {}
  ByteBuffer(void* mapped, std::size_t size)
      : data_(static_cast<std::uint8_t*>(mapped)), size_(size), mappedSize_(size) {}
  ~ByteBuffer() override;

  Storage storage_;  // begins on an even address; empty for a mapping
  std::uint8_t* data_;
  std::size_t size_;
  std::size_t mappedSize_ = 0;  // of a mapping
};

enum class FileReadResult {
  kRead,       // the bytes of a regular file
  kNotOpened,  // missing, unreadable, or not a regular file (a folder, a pipe, a device)
  kBroken,     // larger than kMaxDictionaryBytes (nothing read), or a read failed
};

// The opening never waits, and nothing but a regular file is read, so a pipe or
// a device at the path can neither hold the caller up nor feed it without end.
// The file is mapped privately where it can be: its bytes are used where the
// system keeps them, with no copy (like the program's own files, a dictionary
// file must then be replaced, written anew and renamed, and not rewritten in
// place while the program runs). A file whose values would lie on odd
// addresses, or that changes size while it is opened, is read into a buffer.
FileReadResult ReadDictionaryFile(const std::string& path, RefPtr<ByteBuffer>& bytes);

// The whole stream from its start (or from where it is, when it cannot seek);
// null when it fails or holds more than kMaxDictionaryBytes.
RefPtr<ByteBuffer> ReadDictionaryStream(std::istream& stream);

}  // namespace pembra_private
