#pragma once
// Large blocks of memory taken from the system in the size asked for (in whole
// 4 KB pages), aligned to 2 MB and marked for huge pages where the system offers
// them. A fresh 4 KB page costs a page fault at its first touch; each whole 2 MB
// piece of a block can be a huge page, one fault for 512 pages, which is most of
// what reading a large dictionary would otherwise cost. The rest of a block is
// 4 KB pages, so that a block takes no more memory than it is asked for.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace pembra_private {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
inline constexpr std::size_t kSmallPage = std::size_t{4} << 10;

// Memory of `bytes` rounded up to whole 4 KB pages, zeroed when asked; null when
// the system has none to give. `fresh` tells whether the block is new to the
// process, its pages not taken yet, rather than one given back earlier.
void* AllocateLarge(std::size_t bytes, bool zeroed, bool& fresh);
// Gives back a block of AllocateLarge with the size it was asked for.
void FreeLarge(void* block, std::size_t bytes);
// Takes every whole page of the `bytes` at `data` at once, ready for writing,
// where the system offers that: memory about to be filled costs one call instead
// of a fault for each page (two for a page read before it is written). Pages
// taken already cost little.
void TakePagesForWriting(void* data, std::size_t bytes);

// Bytes from AllocateLarge when there are at least `largeFrom` of them and the
// system gives them, else from the heap.
class Storage {
 public:
  Storage() = default;
  Storage(std::size_t size, std::size_t largeFrom, bool zeroed);
  Storage(Storage&& other) noexcept { Swap(other); }
  Storage& operator=(Storage&& other) noexcept {
    Swap(other);
    return *this;
  }
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  ~Storage();

  std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Memory about to be filled: a block new to the process takes its pages at
  // once (TakePagesForWriting); a block used before has them.
  void PrepareForWriting();

 private:
  void Swap(Storage& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(large_, other.large_);
    std::swap(fresh_, other.fresh_);
  }

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool large_ = false;
  bool fresh_ = false;  // a block of AllocateLarge whose pages are not taken yet
};

// A zeroed array of `count` items of a trivial type, from AllocateLarge when it
// takes at least a quarter of a large page.
template <class T>
class LargeArray {
 public:
  LargeArray() = default;
  explicit LargeArray(std::size_t count) : storage_(count * sizeof(T), kLargePage / 4, true) {}

  T* data() const { return reinterpret_cast<T*>(storage_.Data()); }
  std::size_t size() const { return storage_.Size() / sizeof(T); }
  // The array is about to be written all over.
  void TakePagesForWriting() { pembra_private::TakePagesForWriting(storage_.Data(), storage_.Size()); }
  T& operator[](std::size_t i) const { return data()[i]; }

 private:
  Storage storage_;
};

}  // namespace pembra_private
