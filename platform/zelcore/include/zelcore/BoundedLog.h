#pragma once
// A log that only tests read, kept to its newest entries: once it holds its bound of entries, or
// its bound of bytes, each new entry drops the oldest, so however long the program runs and
// whatever it is handed the log never grows past the bounds. The newest entry is always kept.
//
// What a script or a page hands over may be of any size, so each text in an entry is cut before
// the entry is kept: a text longer than the log's text bound keeps its beginning, cut at a
// character boundary, and ends with a mark saying how long it was, "... (cut; <n> bytes in all)",
// all of it within the text bound (CutLogText). An entry's size is what it holds itself and what
// its texts and lists hold, taken when it is added.
//
// Reading is as from a std::vector: size, indexing (0 is the oldest entry kept), front, back,
// iteration oldest first, and comparison with a vector of the same entries. Every entry also has
// a number, counted from 0 in the order entries came and never reused (Clear does not restart
// it): a reader that wants what one operation recorded takes NextNumber() before and reads
// Since(mark) after, which stays right when older entries were dropped meanwhile; Find gives an
// entry back by its number while it is kept.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelcore {
class File;
class Dir;
}  // namespace zelcore

namespace zelcore::testing {

// Each text of an entry is cut to this many bytes, mark included (UTF-16 text to half as many
// code units), unless its log says otherwise.
inline constexpr std::size_t kLogTextBytes = 4096;
// What a log keeps in all, unless it says otherwise.
inline constexpr std::size_t kLogBytes = std::size_t(1) << 20;

// The text when it fits in limit bytes; otherwise its beginning, cut at a character boundary,
// then "... (cut; <n> bytes in all)", the whole within limit bytes. UTF-16 text is cut between
// code points (never inside a surrogate pair), and its size counts two bytes a code unit.
std::string CutLogText(std::string_view text, std::size_t limit = kLogTextBytes);
std::u16string CutLogText(std::u16string_view text, std::size_t limit = kLogTextBytes);

// How a log keeps an entry: CutForLog(value, textLimit) cuts every text in the value to the limit
// (CutLogText) and returns the bytes that its texts and lists hold beyond the value itself. A
// record type lists the fields that hold texts or lists with a LogTexts(record&) of its own,
// beside it in its namespace, returning std::tie of them; a type that holds nothing beyond itself
// (numbers, flags, pointers, plain structs) needs none.
std::size_t CutForLog(std::string& text, std::size_t limit);
std::size_t CutForLog(std::u16string& text, std::size_t limit);
std::size_t CutForLog(File& file, std::size_t limit);
std::size_t CutForLog(Dir& dir, std::size_t limit);
template <typename T>
std::size_t CutForLog(std::vector<T>& items, std::size_t limit);
template <typename K, typename V>
std::size_t CutForLog(std::map<K, V>& items, std::size_t limit);
template <typename T>
std::size_t CutForLog(std::optional<T>& value, std::size_t limit);

namespace detail {
template <typename T, typename = void>
struct HasLogTexts : std::false_type {};
template <typename T>
struct HasLogTexts<T, std::void_t<decltype(LogTexts(std::declval<T&>()))>> : std::true_type {};
}  // namespace detail

template <typename T>
std::enable_if_t<detail::HasLogTexts<T>::value, std::size_t> CutForLog(T& record, std::size_t limit) {
  return std::apply([limit](auto&... field) { return (std::size_t(0) + ... + CutForLog(field, limit)); },
                    LogTexts(record));
}
template <typename T>
std::enable_if_t<std::is_trivially_copyable_v<T> && !detail::HasLogTexts<T>::value, std::size_t> CutForLog(T&,
                                                                                                           std::size_t) {
  return 0;
}

template <typename T>
std::size_t CutForLog(std::vector<T>& items, std::size_t limit) {
  std::size_t bytes = items.size() * sizeof(T);
  for (T& item : items) bytes += CutForLog(item, limit);
  return bytes;
}

// Keys are cut as well: the map is made again when one is too long.
template <typename K, typename V>
std::size_t CutForLog(std::map<K, V>& items, std::size_t limit) {
  std::map<K, V> kept;
  std::size_t bytes = 0;
  for (auto& [key, value] : items) {
    K keptKey = key;
    bytes += sizeof(std::pair<const K, V>) + CutForLog(keptKey, limit) + CutForLog(value, limit);
    kept.emplace(std::move(keptKey), std::move(value));
  }
  items = std::move(kept);
  return bytes;
}

template <typename T>
std::size_t CutForLog(std::optional<T>& value, std::size_t limit) {
  return value ? CutForLog(*value, limit) : 0;
}

template <typename T>
class BoundedLog {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using const_iterator = typename std::deque<T>::const_iterator;
  using iterator = const_iterator;
  using const_reference = const T&;
  using reference = const T&;

  // A bound of 0 entries counts as 1: the log always keeps its newest entry, whatever its size.
  explicit BoundedLog(std::size_t bound, std::size_t byteBound = kLogBytes, std::size_t textBytes = kLogTextBytes)
      : mBound(bound > 0 ? bound : 1), mByteBound(byteBound), mTextBytes(textBytes) {}

  // Cuts the entry's texts and appends it, dropping the oldest entries while the log would hold
  // more than its bounds.
  void push_back(T entry) {
    const std::size_t bytes = sizeof(T) + CutForLog(entry, mTextBytes);
    while (!mEntries.empty() && (mEntries.size() >= mBound || mBytes + bytes > mByteBound)) DropOldest();
    mEntries.push_back(std::move(entry));
    mSizes.push_back(bytes);
    mBytes += bytes;
    ++mNext;
  }
  // Forgets every entry; the numbering goes on.
  void clear() {
    mEntries.clear();
    mSizes.clear();
    mBytes = 0;
  }

  std::size_t Bound() const { return mBound; }
  std::size_t ByteBound() const { return mByteBound; }
  // The bytes of the entries kept, as counted when each was added.
  std::size_t Bytes() const { return mBytes; }
  std::size_t size() const { return mEntries.size(); }
  bool empty() const { return mEntries.empty(); }
  const T& operator[](std::size_t index) const { return mEntries[index]; }
  const T& at(std::size_t index) const { return mEntries.at(index); }
  const T& front() const { return mEntries.front(); }
  const T& back() const { return mEntries.back(); }
  // The newest entry, for a recorder that notes on it how its question ended. Only when not empty.
  T& back() { return mEntries.back(); }
  const_iterator begin() const { return mEntries.begin(); }
  const_iterator end() const { return mEntries.end(); }

  // The number the next entry will get (the count of entries ever added).
  std::size_t NextNumber() const { return mNext; }
  // The entry with the number, or null when it was dropped, cleared or not yet added.
  T* Find(std::size_t number) { return Kept(number) ? &mEntries[number - First()] : nullptr; }
  const T* Find(std::size_t number) const { return Kept(number) ? &mEntries[number - First()] : nullptr; }
  // The entries kept whose number is the mark or later, oldest first.
  std::vector<T> Since(std::size_t mark) const {
    const std::size_t skip = mark > First() ? mark - First() : 0;
    if (skip >= mEntries.size()) return {};
    return std::vector<T>(mEntries.begin() + static_cast<std::ptrdiff_t>(skip), mEntries.end());
  }

 private:
  void DropOldest() {
    mBytes -= mSizes.front();
    mSizes.pop_front();
    mEntries.pop_front();
  }
  // The number of the oldest entry kept.
  std::size_t First() const { return mNext - mEntries.size(); }
  bool Kept(std::size_t number) const { return number >= First() && number < mNext; }

  std::size_t mBound;
  std::size_t mByteBound;
  std::size_t mTextBytes;
  std::size_t mNext = 0;
  std::size_t mBytes = 0;
  std::deque<T> mEntries;
  std::deque<std::size_t> mSizes;
};

template <typename T>
bool operator==(const BoundedLog<T>& log, const std::vector<T>& entries) {
  if (log.size() != entries.size()) return false;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!(log[i] == entries[i])) return false;
  return true;
}
template <typename T>
bool operator==(const std::vector<T>& entries, const BoundedLog<T>& log) {
  return log == entries;
}

}  // namespace zelcore::testing
