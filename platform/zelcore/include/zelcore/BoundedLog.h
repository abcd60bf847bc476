#pragma once
// A log that only tests read, kept to its newest entries: once it holds its bound, each new entry
// drops the oldest, so however long the program runs the log never grows past the bound.
//
// Reading is as from a std::vector: size, indexing (0 is the oldest entry kept), front, back,
// iteration oldest first, and comparison with a vector of the same entries. Every entry also has
// a number, counted from 0 in the order entries came and never reused (Clear does not restart
// it): a reader that wants what one operation recorded takes NextNumber() before and reads
// Since(mark) after, which stays right when older entries were dropped meanwhile; Find gives an
// entry back by its number while it is kept.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace zelcore::testing {

template <typename T>
class BoundedLog {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using const_iterator = typename std::deque<T>::const_iterator;
  using iterator = const_iterator;
  using const_reference = const T&;
  using reference = const T&;

  // A bound of 0 counts as 1: the log always keeps its newest entry.
  explicit BoundedLog(std::size_t bound) : mBound(bound > 0 ? bound : 1) {}

  // Appends the entry, dropping the oldest one when the log holds its bound already.
  void push_back(T entry) {
    if (mEntries.size() == mBound) mEntries.pop_front();
    mEntries.push_back(std::move(entry));
    ++mNext;
  }
  // Forgets every entry; the numbering goes on.
  void clear() { mEntries.clear(); }

  std::size_t Bound() const { return mBound; }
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
  // The number of the oldest entry kept.
  std::size_t First() const { return mNext - mEntries.size(); }
  bool Kept(std::size_t number) const { return number >= First() && number < mNext; }

  std::size_t mBound;
  std::size_t mNext = 0;
  std::deque<T> mEntries;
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
