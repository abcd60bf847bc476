#pragma once
// Key bytes -> the entry a lookup of that key finds, kept beside the chains of
// the hash table so that neither finding nor adding a key walks a chain: keys
// that share a bucket (the bucket hash samples only about five bytes) cost no
// more than any other.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "LargeMemory.h"

namespace pembra_private {

class EntryStore;

class KeyIndex {
 public:
  // Where a key is, or would go: valid until the next Put.
  struct Position {
    std::size_t slot;
    std::uint32_t tag;
  };

  // Indexes entries of `entries` by their numbers.
  explicit KeyIndex(const EntryStore& entries);

  // The tag of `key` that places it: 32 bits of a hash of every byte.
  std::uint32_t TagOf(std::string_view key) const;
  // Starts bringing the first slot of a key of `tag` into the cache, so that a
  // Locate a little later does not wait for memory.
  void Prefetch(std::uint32_t tag) const { __builtin_prefetch(&slots_[Home(tag)]); }
  Position Locate(std::string_view key) const { return Locate(key, TagOf(key)); }
  // Locate with the key's TagOf; the key bytes are compared only with those of
  // keys of the same tag.
  Position Locate(std::string_view key, std::uint32_t tag) const;
  // The number plus one of the entry at a position, or 0 for none.
  std::uint32_t At(Position position) const { return slots_[position.slot].entry; }
  // Makes the entry numbered `entry - 1`, whose key is the one located, the
  // entry of its key. Its key bytes must stay where they are while it is indexed.
  void Put(Position position, std::uint32_t entry);
  // The number plus one of the entry of `key`, or 0 for none.
  std::uint32_t Find(std::string_view key) const { return At(Locate(key)); }

  // Room for `count` keys without growing.
  void Reserve(std::size_t count);
  // About `count` keys are to be put: when they will write to most of the
  // index's pages, its memory is taken at once.
  void WillPut(std::size_t count);
  // The keys it takes without growing.
  std::size_t Room() const { return slots_.size() / 2; }
  // Slots looked at so far: the work the index has done.
  std::size_t Probes() const { return probes_; }

 private:
  // The entry's number plus one (0: a free slot), and its key's tag, which
  // places it: 8 bytes a slot.
  struct Slot {
    std::uint32_t tag;
    std::uint32_t entry;
  };
  // The first slot of a key with `tag`, spread over any number of slots.
  std::size_t Home(std::uint32_t tag) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(tag) * slots_.size()) >> 32);
  }
  void Rehash(std::size_t slotCount);

  const EntryStore& entries_;
  LargeArray<Slot> slots_;  // at most half full
  std::size_t used_ = 0;
  std::uint64_t seed_;
  mutable std::size_t probes_ = 0;
};

}  // namespace pembra_private
