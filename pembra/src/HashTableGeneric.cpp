#include "HashTableGeneric.h"

#include <cstring>
#include <new>

namespace pembra_private {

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

std::uint32_t HashTableGeneric::NewEntry(std::string_view key, const EntryValue& value, KeyBytes keyBytes,
                                        std::uint32_t joins) {
  // The entry made kAhead entries ago joins the index, and its place in joins_
  // becomes this entry's.
  const std::uint32_t number = entries_.Size();
  if (number >= indexed_ + kAhead) JoinNext();
  // Whatever may fail comes before the entry is made: a failure makes none. The
  // index has room for every entry, so that none fails to join it later.
  if (number >= index_.Room()) index_.Reserve(2 * std::size_t{number} + 1);
  if (keyBytes == KeyBytes::kCopy) key = KeepKey(key);
  const std::uint32_t holder = KeepHolder(value.owner, value.form == ValueForm::kBytes ? value.table : nullptr);
  DictionaryEntry& entry = entries_.Add();
  entry.key_ = key.data();
  entry.keyLength_ = static_cast<std::uint32_t>(key.size());
  entry.tag_ = index_.TagOf(key);
  SetValue(entry, value, holder);
  // Its slot is fetched now, and it joins the index kAhead entries later.
  index_.Prefetch(entry.tag_);
  joins_[number % kAhead] = joins;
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

void HashTableGeneric::Replace(std::string_view key, const EntryValue& value, KeyBytes keyBytes) {
  NewEntry(key, value, keyBytes, kLine);
}

HashTableGeneric::Group::Group(HashTableGeneric& table, unsigned bucket)
    : table_(table), bucket_(bucket), firstSerial_(table.entries_.Size()) {}

void HashTableGeneric::Group::Add(std::string_view key, const EntryValue& value, KeyBytes keyBytes) {
  // An entry outside the bucket of its key is never found.
  table_.NewEntry(key, value, keyBytes, HashFunc(key) == bucket_ ? firstSerial_ : kNeverFound);
}

void HashTableGeneric::JoinNext() {
  const std::uint32_t number = indexed_++;
  const std::uint32_t joins = joins_[number % kAhead];
  if (joins == kNeverFound) return;
  const DictionaryEntry& entry = entries_[number];
  const KeyIndex::Position position = index_.Locate(entry.Key(), entry.tag_);
  const std::uint32_t current = index_.At(position);
  if (joins != kLine) {
    // The earlier entry of a key within a group wins; a later group goes in front.
    if (current == 0 || current - 1 < joins) index_.Put(position, number + 1);
    return;
  }
  if (current == 0) {
    index_.Put(position, number + 1);
    return;
  }
  // The entry found takes the line's value, and the line's entry is left out.
  DictionaryEntry& found = entries_[current - 1];
  found.holder_ = entry.holder_;
  found.value_ = entry.value_;
  found.valueLength_ = entry.valueLength_;
  found.form_ = entry.form_;
  found.escapes_ = entry.escapes_;
  ++replacing_;
}

}  // namespace pembra_private
