#pragma once
// The hash table's entries, numbered in the order they are made.
#include <cstdint>
#include <vector>

#include "DictionaryEntry.h"
#include "LargeMemory.h"

namespace pembra_private {

// The entries of one table by their numbers, in blocks that never move. The
// blocks are large blocks (LargeMemory.h): a page is taken when an entry first
// lands on it, and a block given back is kept for the next table, as the heap
// would not reliably do for blocks of this size.
class EntryStore {
 public:
  EntryStore() = default;
  EntryStore(const EntryStore&) = delete;
  EntryStore& operator=(const EntryStore&) = delete;

  std::uint32_t Size() const { return size_; }
  DictionaryEntry& operator[](std::uint32_t number) const {
    return blocks_[number >> kBlockShift][number & kBlockMask];
  }
  // The next entry, its fields not set; throws std::bad_alloc when there is no
  // memory or no number left for it.
  DictionaryEntry& Add();

 private:
  static constexpr unsigned kBlockShift = 13;  // 8192 entries, 256 KB, a block
  static constexpr std::uint32_t kBlockMask = (std::uint32_t{1} << kBlockShift) - 1;

  std::vector<DictionaryEntry*> blocks_;
  std::vector<Storage> storage_;  // of the blocks
  std::uint32_t size_ = 0;
};

}  // namespace pembra_private
