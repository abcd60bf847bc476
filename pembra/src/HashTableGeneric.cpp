#include "HashTableGeneric.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace pembra_private {

static_assert(std::is_trivially_destructible_v<DictionaryEntry>, "entries are dropped with their blocks");
static_assert(sizeof(DictionaryEntry) == 32, "an entry takes 32 bytes");

DictionaryEntry& EntryStore::Add() {
  if (size_ == UINT32_MAX - 1) throw std::bad_alloc();  // numbers plus one still fit
  if ((size_ >> kBlockShift) == blocks_.size()) {
    blocks_.reserve(blocks_.size() + 1);
    blocks_.emplace_back(static_cast<DictionaryEntry*>(::operator new(sizeof(DictionaryEntry) << kBlockShift)));
  }
  return (*this)[size_++];
}

HashTableGeneric::HashTableGeneric() : holders_{Holder{{}, nullptr}}, index_(entries_) {}

void HashTableGeneric::Keep(const RefCountObj& owner) { KeepHolder(&owner, nullptr); }

std::uint32_t HashTableGeneric::KeepHolder(const RefCountObj* owner, const char16_t* table) const {
  if (owner == nullptr && table == nullptr) return 0;
  // Values come in long stretches from one block or one file: the last holder, or
  // one of the last few, is almost always the one.
  const std::size_t last = holders_.size() - 1;
  if (holders_[last].owner.get() == owner && holders_[last].table == table) return static_cast<std::uint32_t>(last);
  const std::size_t recent = last < 4 ? last : 4;
  for (std::size_t i = holders_.size() - recent; i < last; ++i) {
    if (holders_[i].owner.get() == owner && holders_[i].table == table) return static_cast<std::uint32_t>(i);
  }
  if (holders_.size() == DictionaryEntry::kMostHolders) throw std::bad_alloc();
  RefPtr<const RefCountObj> kept;
  if (owner != nullptr) {
    owner->AddRef();
    kept = RefPtr<const RefCountObj>::Adopt(owner);
  }
  holders_.push_back({std::move(kept), table});
  return static_cast<std::uint32_t>(holders_.size() - 1);
}

EntryValue HashTableGeneric::ValueOf(const DictionaryEntry& entry) const {
  EntryValue value;
  const Holder& holder = holders_[entry.holder_];
  value.owner = holder.owner.get();
  value.table = holder.table;
  value.data = entry.value_;
  value.length = entry.valueLength_;
  value.form = static_cast<ValueForm>(entry.form_);
  value.escapes = entry.escapes_ != 0;
  return value;
}

void HashTableGeneric::SetValue(DictionaryEntry& entry, const EntryValue& value) const {
  // The holder first: when keeping it fails, the entry keeps its value.
  SetValue(entry, value, KeepHolder(value.owner, value.form == ValueForm::kBytes ? value.table : nullptr));
}

void HashTableGeneric::SetValue(DictionaryEntry& entry, const EntryValue& value, std::uint32_t holder) {
  entry.holder_ = holder;
  entry.value_ = value.data;
  entry.valueLength_ = value.length;
  entry.form_ = static_cast<std::uint32_t>(value.form);
  entry.escapes_ = value.escapes ? 1 : 0;
}

std::string_view HashTableGeneric::KeepKey(std::string_view key) {
  if (key.empty()) return {};
  void* copy = region_.Allocate(key.size(), 1);
  std::memcpy(copy, key.data(), key.size());
  return {static_cast<const char*>(copy), key.size()};
}

std::uint32_t HashTableGeneric::NewEntry(std::string_view key, const EntryValue& value, KeyBytes keyBytes) {
  if (keyBytes == KeyBytes::kCopy) key = KeepKey(key);
  // Whatever may fail comes before the entry is made: a failure makes none.
  const std::uint32_t holder = KeepHolder(value.owner, value.form == ValueForm::kBytes ? value.table : nullptr);
  const std::uint32_t number = entries_.Size();
  DictionaryEntry& entry = entries_.Add();
  entry.key_ = key.data();
  entry.keyLength_ = static_cast<std::uint32_t>(key.size());
  entry.next_ = 0;
  SetValue(entry, value, holder);
  return number;
}

std::optional<UnicodeRun> HashTableGeneric::FindValue(std::string_view key) const {
  const std::uint32_t number = index_.Find(key);
  if (number == 0) return std::nullopt;
  DictionaryEntry& entry = entries_[number - 1];
  if (static_cast<ValueForm>(entry.form_) != ValueForm::kUnits) {
    SetValue(entry, ConvertWrittenValue(ValueOf(entry), region_, scratch_));
  }
  return UnicodeRun(holders_[entry.holder_].owner.get(), static_cast<const char16_t*>(entry.value_),
                    entry.valueLength_);
}

void HashTableGeneric::Link(KeyIndex::Position position, std::string_view key, const EntryValue& value,
                            KeyBytes keyBytes) {
  const std::uint32_t number = NewEntry(key, value, keyBytes);
  std::uint32_t& head = buckets_[HashFunc(key)];
  entries_[number].next_ = head;
  head = number + 1;
  index_.Put(position, number + 1);
}

void HashTableGeneric::Replace(std::string_view key, const EntryValue& value, std::uint64_t hash,
                               KeyBytes keyBytes) {
  const KeyIndex::Position position = index_.Locate(key, hash);
  if (const std::uint32_t first = index_.At(position)) {
    SetValue(entries_[first - 1], value);
  } else {
    Link(position, key, value, keyBytes);
  }
}

void HashTableGeneric::ReplaceSoon(std::string_view key, const EntryValue& value, KeyBytes keyBytes) {
  if (replacesCount_ == kReplacesAhead) ReplaceOldest();
  // A key the caller reuses is copied now; a key seen before wastes its copy.
  if (keyBytes == KeyBytes::kCopy) key = KeepKey(key);
  const std::uint64_t hash = index_.HashOf(key);
  index_.Prefetch(hash);
  replaces_[(replacesFirst_ + replacesCount_++) % kReplacesAhead] = {key, value, hash};
}

void HashTableGeneric::ReplaceOldest() {
  const PendingReplace& pending = replaces_[replacesFirst_];
  try {
    Replace(pending.key, pending.value, pending.hash, KeyBytes::kKept);
  } catch (...) {
    // As if the entry had failed as it was read: neither it nor any entry read
    // after it is stored.
    replacesCount_ = 0;
    throw;
  }
  replacesFirst_ = (replacesFirst_ + 1) % kReplacesAhead;
  --replacesCount_;
}

void HashTableGeneric::FlushReplacements() {
  while (replacesCount_ > 0) ReplaceOldest();
}

HashTableGeneric::Group::Group(HashTableGeneric& table, unsigned bucket)
    : table_(table), bucket_(bucket), firstSerial_(table.entries_.Size()) {}

void HashTableGeneric::Group::Add(std::string_view key, const EntryValue& value, KeyBytes keyBytes) {
  const std::uint32_t number = table_.NewEntry(key, value, keyBytes);
  DictionaryEntry& entry = table_.entries_[number];
  std::uint32_t& link = last_ == 0 ? table_.buckets_.at(bucket_) : table_.entries_[last_ - 1].next_;
  entry.next_ = link;
  link = number + 1;
  last_ = number + 1;
  // An entry outside the bucket of its key is never found. Within the group the
  // earlier entry of a key comes first in the chain.
  if (HashFunc(key) != bucket_) return;
  if (table_.groupEntriesCount_ == kGroupEntriesAhead) table_.IndexOldestGroupEntry();
  const std::uint64_t hash = table_.index_.HashOf(entry.Key());
  table_.index_.Prefetch(hash);
  table_.groupEntries_[(table_.groupEntriesFirst_ + table_.groupEntriesCount_++) % kGroupEntriesAhead] = {
      number, entry.Key(), hash, firstSerial_};
}

void HashTableGeneric::IndexOldestGroupEntry() {
  const GroupEntry& pending = groupEntries_[groupEntriesFirst_];
  groupEntriesFirst_ = (groupEntriesFirst_ + 1) % kGroupEntriesAhead;
  --groupEntriesCount_;
  const KeyIndex::Position position = index_.Locate(pending.key, pending.hash);
  const std::uint32_t current = index_.At(position);
  // The earlier entry of a key within a group wins; a later group goes in front.
  if (current == 0 || current - 1 < pending.firstSerial) index_.Put(position, pending.entry + 1);
}

void HashTableGeneric::IndexGroups() {
  while (groupEntriesCount_ > 0) IndexOldestGroupEntry();
}

}  // namespace pembra_private
