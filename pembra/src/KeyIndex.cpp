#include "KeyIndex.h"

#include <sys/random.h>

#include <cstring>
#include <random>
#include <utility>

#include "EntryStore.h"

namespace pembra_private {

namespace {

constexpr std::size_t kInitialSlots = 64;
// Slots are added by whole 4 KB pages of them.
constexpr std::size_t kSlotsAPage = kSmallPage / 8;

// The high and low halves of a 64 x 64-bit product, folded.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t Load(const unsigned char* bytes, std::size_t count) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, count);
  return value;
}

// Every byte of the key counts. The seed is drawn once per process, so that a
// file cannot be written to make many keys meet in one place.
std::uint64_t HashBytes(std::string_view key, std::uint64_t seed) {
  constexpr std::uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull,
                          k2 = 0x8ebc6af09c88c6e3ull;
  const auto* p = reinterpret_cast<const unsigned char*>(key.data());
  std::size_t left = key.size();
  std::uint64_t hash = seed ^ Fold(key.size() ^ k0, k1);
  for (; left >= 16; p += 16, left -= 16) {
    hash = Fold(Load(p, 8) ^ k1, Load(p + 8, 8) ^ hash);
  }
  if (left >= 8) {
    hash = Fold(Load(p, 8) ^ k1, Load(p + left - 8, 8) ^ hash);
  } else if (left > 0) {
    hash = Fold(Load(p, left) ^ k1, hash ^ k2);
  }
  return Fold(hash ^ k2, key.size() ^ k0);
}

std::uint64_t ProcessSeed() {
  static const std::uint64_t seed = [] {
    // From the system's random source in one call; std::random_device, where that
    // fails, first asks the processor what it offers (costly in a virtual machine).
    std::uint64_t drawn = 0;
    if (::getrandom(&drawn, sizeof drawn, 0) == static_cast<ssize_t>(sizeof drawn)) return drawn;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }();
  return seed;
}

}  // namespace

KeyIndex::KeyIndex(const EntryStore& entries) : entries_(entries), slots_(kInitialSlots), seed_(ProcessSeed()) {}

std::uint32_t KeyIndex::TagOf(std::string_view key) const {
  return static_cast<std::uint32_t>(HashBytes(key, seed_) >> 32);
}

KeyIndex::Position KeyIndex::Locate(std::string_view key, std::uint32_t tag) const {
  const std::size_t count = slots_.size();
  for (std::size_t i = Home(tag);; i = i + 1 == count ? 0 : i + 1) {
    ++probes_;
    const Slot& slot = slots_[i];
    if (slot.entry == 0 || (slot.tag == tag && entries_[slot.entry - 1].Key() == key)) return {i, tag};
  }
}

void KeyIndex::Put(Position position, std::uint32_t entry) {
  Slot& slot = slots_[position.slot];
  if (slot.entry == 0) {
    slot.tag = position.tag;
    ++used_;
  }
  slot.entry = entry;
  if (used_ * 2 > slots_.size()) Rehash(slots_.size() * 2);
}

void KeyIndex::WillPut(std::size_t count) {
  // Keys fall on pages at random: twice as many keys as pages leave few pages
  // untouched.
  if (count >= 2 * (slots_.size() / kSlotsAPage)) slots_.TakePagesForWriting();
}

void KeyIndex::Reserve(std::size_t count) {
  // Twice the keys, in whole pages of slots.
  const std::size_t slotCount = (2 * count + kSlotsAPage - 1) / kSlotsAPage * kSlotsAPage;
  if (slotCount > slots_.size()) Rehash(slotCount);
}

void KeyIndex::Rehash(std::size_t slotCount) {
  LargeArray<Slot> old(slotCount);
  std::swap(old, slots_);
  // An index nothing has joined yet is left untouched: its memory is taken only
  // when keys go in.
  for (std::size_t k = 0; used_ > 0 && k < old.size(); ++k) {
    const Slot& slot = old[k];
    if (slot.entry == 0) continue;
    std::size_t i = Home(slot.tag);
    while (slots_[i].entry != 0) i = i + 1 == slotCount ? 0 : i + 1;
    slots_[i] = slot;
  }
}

}  // namespace pembra_private
