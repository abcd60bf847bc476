#pragma once
// The hash table of text and version-1 dictionaries: what chains of 1021
// buckets would answer, found through an index of keys.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EntryStore.h"
#include "EntryValue.h"
#include "KeyHash.h"
#include "KeyIndex.h"
#include "RefCount.h"
#include "UnicodeRun.h"

namespace pembra_private {

// A lookup finds the first entry of the key's chain that has the key: the chains
// are those of 1021 buckets, but only the index of keys is kept, which holds
// exactly that entry for every key found in the chain of its own bucket, so
// finding and adding cost the same however long a chain would be. Entries join
// the index in the order they were made, a few entries after they are made, so
// that their places in the index are fetched meanwhile; the last few when the
// read that made them ends (IndexAll).
class HashTableGeneric {
 public:
  HashTableGeneric();
  HashTableGeneric(const HashTableGeneric&) = delete;
  HashTableGeneric& operator=(const HashTableGeneric&) = delete;

  // Where an entry's key bytes live.
  enum class KeyBytes : bool {
    kCopy,  // copied next to the entry, which a lookup then finds together
    kKept,  // used where they are: they belong to an owner given to Keep
  };

  // Keeps `owner` (of key bytes or values) alive as long as the table.
  void Keep(const RefCountObj& owner);

  // The entries of one group of a binary file, put in front of the chain of
  // `bucket` (< 1021) in the order they are added, whatever their hash: binary
  // dictionaries say where their entries go.
  class Group {
   public:
    void Add(std::string_view key, const EntryValue& value, KeyBytes keyBytes = KeyBytes::kCopy);

   private:
    friend class HashTableGeneric;
    Group(HashTableGeneric& table, unsigned bucket);

    HashTableGeneric& table_;
    unsigned bucket_;
    std::uint32_t firstSerial_;  // entries from this number on are the group's
  };
  Group InFrontOf(unsigned bucket) { return Group(*this, bucket); }

  // A text line's key -> value. The later of two lines with one key wins: the
  // first entry of the key's chain that has the key takes the value; without
  // one, `key` -> `value` becomes the head of the chain of the key's bucket.
  // Whatever holds a value's units or bytes is kept as long as the table.
  void Replace(std::string_view key, const EntryValue& value, KeyBytes keyBytes);

  // Entries still on their way join the index. A read calls this when it ends,
  // however it ends: questions about the keys are answered from the index.
  void IndexAll() {
    while (indexed_ < entries_.Size()) JoinNext();
  }

  // The first entry of the key's chain that has the key, or null; valid until
  // the next entry is added.
  const DictionaryEntry* Find(std::string_view key) const {
    const std::uint32_t entry = index_.Find(key);
    return entry == 0 ? nullptr : &entries_[entry - 1];
  }
  // The value of the first entry of the key's chain that has the key, converted
  // now when it was kept as written (once: the entry keeps the result); nothing
  // when no entry has the key.
  std::optional<UnicodeRun> FindValue(std::string_view key) const;
  // Room for `count` more entries without the index growing, which a read is
  // about to add.
  void Reserve(std::size_t count) {
    index_.Reserve(entries_.Size() + count);
    index_.WillPut(count);
  }
  // Every entry of every chain, found or not.
  std::size_t NumItems() const { return entries_.Size() - replacing_; }
  // The memory of the table's copies of keys, where values read with them go too.
  Region& Memory() { return region_; }
  // Index slots looked at so far: the work finding and adding keys has done.
  std::size_t IndexProbes() const { return index_.Probes(); }

 private:
  // The next entry joins the index: an entry of a binary group in front of what
  // earlier groups and lines put in its bucket and behind the earlier entries of
  // its own group; a text line as Replace says.
  void JoinNext();
  // How an entry joins the index: as a text line (Replace), never (an entry of a
  // group outside the bucket of its key), or as an entry of the group whose first
  // entry has the number given.
  static constexpr std::uint32_t kLine = UINT32_MAX;
  static constexpr std::uint32_t kNeverFound = UINT32_MAX - 1;
  // The number of a new entry of `key` -> `value`, to join the index as `joins`
  // says. Its key's tag is taken now, while its bytes are at hand, so that
  // joining needs only the entry.
  std::uint32_t NewEntry(std::string_view key, const EntryValue& value, KeyBytes keyBytes, std::uint32_t joins);
  // The value an entry holds, and the setting of it.
  EntryValue ValueOf(const DictionaryEntry& entry) const;
  void SetValue(DictionaryEntry& entry, const EntryValue& value) const;
  static void SetValue(DictionaryEntry& entry, const EntryValue& value, std::uint32_t holder);
  // The holder of `owner` and `table`, kept alive as long as the table; holder 0
  // holds nothing.
  std::uint32_t KeepHolder(const RefCountObj* owner, const char16_t* table) const;
  // A copy of the key's bytes that lives as long as the table.
  std::string_view KeepKey(std::string_view key);

  // What the entries' values are kept alive by, each once or a few times, with
  // the byte table of values kept as written: an entry names one by its place.
  struct Holder {
    RefPtr<const RefCountObj> owner;
    const char16_t* table;
  };
  mutable std::vector<Holder> holders_;
  mutable EntryStore entries_;  // a lookup converts values in place
  // Made as entries are added, with room for all of them, so that entries join
  // it without its growing.
  KeyIndex index_;
  // Entries join the index kAhead entries after they are made, so that their
  // slots are fetched meanwhile.
  static constexpr std::uint32_t kAhead = 16;
  std::uint32_t indexed_ = 0;    // the entries below this number have joined the index
  std::uint32_t replacing_ = 0;  // lines whose value went to an earlier entry of their key
  // How each entry not in the index yet joins it, at its number modulo kAhead.
  std::array<std::uint32_t, kAhead> joins_{};
  // The keys the table copies, values converted as they were read, and values
  // converted at their first lookup.
  mutable Region region_;
  mutable std::u16string scratch_;  // room for converting values
};

}  // namespace pembra_private
