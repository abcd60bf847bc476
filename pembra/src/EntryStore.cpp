/*
 * Hands out entries by number from fixed blocks of 8192, adding a block only when the next number
 * would fall past the last one, so an entry never moves once made.
 */
#include "EntryStore.h"

#include <new>
#include <type_traits>

namespace pembra_private {

static_assert(std::is_trivially_destructible_v<DictionaryEntry>, "entries are dropped with their blocks");
static_assert(sizeof(DictionaryEntry) == 32, "an entry takes 32 bytes");

DictionaryEntry& EntryStore::Add() {
  if (size_ == UINT32_MAX - 1) throw std::bad_alloc();  // numbers plus one still fit
  if ((size_ >> kBlockShift) == blocks_.size()) {
    // Reserving both vectors first means the push_back after the block exists cannot throw, so
    // blocks_ and storage_ keep the same length.
    blocks_.reserve(blocks_.size() + 1);
    storage_.reserve(storage_.size() + 1);
    storage_.emplace_back(sizeof(DictionaryEntry) << kBlockShift, 0, false);
    blocks_.push_back(reinterpret_cast<DictionaryEntry*>(storage_.back().Data()));
  }
  return (*this)[size_++];
}

}  // namespace pembra_private
