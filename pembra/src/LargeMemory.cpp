#include "LargeMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace pembra_private {

namespace {

std::size_t Rounded(std::size_t bytes) { return (bytes + kSmallPage - 1) / kSmallPage * kSmallPage; }

// Under AddressSanitizer, the bytes of a block no caller may use (past the size asked for, or all
// of a block kept for the next) are poisoned: a use of them is reported as a use past the end of
// heap memory, or after it was freed, would be, although the system's pages are there.
void SetPoisoned(void* data, std::size_t bytes, bool poisoned) {
#if defined(__SANITIZE_ADDRESS__)
  if (poisoned) {
    ASAN_POISON_MEMORY_REGION(data, bytes);
  } else {
    ASAN_UNPOISON_MEMORY_REGION(data, bytes);
  }
#else
  (void)data, (void)bytes, (void)poisoned;
#endif
}

// Gives the block's pages back to the system; its addresses may then be the heap's.
void Unmap(void* block, std::size_t size) {
  SetPoisoned(block, size, false);
  ::munmap(block, size);
}

// Blocks given back are kept for the next reads, up to this much, as the heap
// keeps what is freed: reading the same dictionary again costs no new pages.
constexpr std::size_t kKeptBytes = std::size_t{16} << 20;

struct FreeList {
  std::mutex mutex;
  std::vector<std::pair<void*, std::size_t>> blocks;  // block, size
};

// Never more kept blocks than this, whatever their size.
constexpr std::size_t kMostKeptBlocks = 8;

FreeList& FreeBlocks() {
  static FreeList* list = [] {
    auto made = std::make_unique<FreeList>();
    made->blocks.reserve(kMostKeptBlocks + 1);
    return made.release();  // never destroyed: blocks may be given back at exit
  }();
  return *list;
}

}  // namespace

void* AllocateLarge(std::size_t bytes, bool zeroed, bool& fresh) {
  const std::size_t size = Rounded(bytes);
  fresh = false;
  {
    // A block given back earlier, of the same size, is taken again first.
    std::lock_guard<std::mutex> lock(FreeBlocks().mutex);
    auto& blocks = FreeBlocks().blocks;
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
      if (it->second != size) continue;
      void* block = it->first;
      blocks.erase(it);
      SetPoisoned(block, bytes, false);
      if (zeroed) std::memset(block, 0, bytes);  // only what the caller asked for is used
      return block;
    }
  }
  // Map one large page more than needed, and keep the aligned part.
  void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (aligned + size < start + size + kLargePage) {
    ::munmap(reinterpret_cast<void*>(aligned + size), start + size + kLargePage - aligned - size);
  }
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint; ignored where not offered
  fresh = true;
  SetPoisoned(reinterpret_cast<char*>(aligned) + bytes, size - bytes, true);
  return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  const std::size_t size = Rounded(bytes);
  if (size > kKeptBytes) {
    Unmap(block, size);
    return;
  }
  // The block given back last is the likeliest to be asked for again: the oldest
  // kept blocks make room for it. Nothing here allocates but the list's own room,
  // which is made ahead, so giving back never fails.
  std::lock_guard<std::mutex> lock(FreeBlocks().mutex);
  auto& blocks = FreeBlocks().blocks;
  std::size_t kept = 0;
  for (const auto& free : blocks) kept += free.second;
  std::size_t oldest = 0;
  for (; kept + size > kKeptBytes || blocks.size() - oldest >= kMostKeptBlocks; ++oldest) {
    kept -= blocks[oldest].second;
    Unmap(blocks[oldest].first, blocks[oldest].second);
  }
  blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(oldest));
  blocks.emplace_back(block, size);
  SetPoisoned(block, size, true);
}

Storage::Storage(std::size_t size, std::size_t largeFrom, bool zeroed) : size_(size) {
  if (size >= largeFrom && size > 0) {
    data_ = static_cast<std::uint8_t*>(AllocateLarge(size, zeroed, fresh_));
    large_ = data_ != nullptr;
  }
  if (data_ == nullptr) data_ = static_cast<std::uint8_t*>(zeroed ? std::calloc(size, 1) : std::malloc(size));
  if (data_ == nullptr && size > 0) throw std::bad_alloc();
}

void TakePagesForWriting(void* data, std::size_t bytes) {
#ifndef MADV_POPULATE_WRITE
  constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older systems refuse it, and the pages come one by one
#endif
  const auto start = (reinterpret_cast<std::uintptr_t>(data) + kSmallPage - 1) & ~(std::uintptr_t{kSmallPage} - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(std::uintptr_t{kSmallPage} - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

void Storage::PrepareForWriting() {
  if (fresh_) TakePagesForWriting(data_, size_);
  fresh_ = false;
}

Storage::~Storage() {
  if (large_) {
    FreeLarge(data_, size_);
  } else {
    std::free(data_);
  }
}

}  // namespace pembra_private
