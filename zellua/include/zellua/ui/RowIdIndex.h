#pragma once
// The script's rows of one multi-column tree by id, for GetRowById: made by one walk of the tree
// at the first look-up, then kept current by the tree from each change it makes (a new row, a row
// removed with its subtree, every row removed, a new id, a sort), so a look-up after a change costs
// what one in an unchanged tree does.
//
// What it holds are the rows a look-up can find: the script's rows whose ancestors are all the
// script's rows (a row the framework made itself hides its subtree). Each such row knows the index
// that holds it (LuaMultiColumnTreeRow::mIndex), so that a new id reaches the index and a row
// below a hidden one, or in no tree, is told apart at once.
//
// Where several rows share an id, the answer is the first of them in pre-order. It is kept while
// the order of those rows is known: a row with the id that comes is compared with it, and only the
// going of that row, or a sort, leaves it unknown. The next look-up of the id then finds it again:
// among a few rows by comparing their places, among many by walking the tree to the first of them.
// Every comparison and walk stops at the earlier row, so its cost is that of reaching the answer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "zelui/controls/MultiColumnTree.h"

namespace zellua::ui {

class LuaMultiColumnTreeRow;

class RowIdIndex {
 public:
  explicit RowIdIndex(const zelui::controls::UI_MultiColumnTree& tree) : mTree(tree) {}
  // Every row held forgets the index.
  ~RowIdIndex();
  RowIdIndex(const RowIdIndex&) = delete;
  RowIdIndex& operator=(const RowIdIndex&) = delete;

  // The first row with the id (byte-wise) met depth first, each row before its children; rows the
  // framework made itself are skipped with their subtrees. Null when none has it.
  LuaMultiColumnTreeRow* Find(const std::string& id);

  // What the tree tells: the row it just took (a new row, no children yet); the row it just let
  // go with its subtree; that it let go of every row; that it is about to reorder rows, or just
  // has (a sort, told around each comparison, so that nothing found between two comparisons is
  // kept beyond the next). A row the index does not hold is ignored.
  void Added(zelui::controls::UI_MultiColumnTreeRow* row);
  void Removed(LuaMultiColumnTreeRow* row);
  void Cleared();
  void Reordered() { ++mOrder; }

  // The row takes the id, filed under it from now on (LuaMultiColumnTreeRow::SetID, for a row the
  // index holds).
  void Rename(LuaMultiColumnTreeRow& row, std::string id);

 private:
  // The rows that share an id.
  struct Sharers {
    std::unordered_set<LuaMultiColumnTreeRow*> rows;
    // The order at which the entry's row was the first of them in pre-order; 0 when unknown.
    std::uint64_t knownAt = 0;
  };
  // The rows of one id: one of them, the first in pre-order unless the sharers' order is unknown.
  struct Entry {
    LuaMultiColumnTreeRow* row;
    std::unique_ptr<Sharers> sharers;
  };
  // Entries are filed under the id of their row, by its address and with its hash, so that an
  // unshared id costs the index one small node and finding a key reads no other row's id.
  struct Key {
    explicit Key(const std::string& text) : id(&text), hash(std::hash<std::string>()(text)) {}
    // Moves to the same bytes in another row (SetEntryRow), which changes neither hash nor equality.
    mutable const std::string* id;
    std::size_t hash;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept { return key.hash; }
  };
  struct KeyEqual {
    bool operator()(const Key& a, const Key& b) const noexcept { return a.hash == b.hash && *a.id == *b.id; }
  };
  using Map = std::unordered_map<Key, Entry, KeyHash, KeyEqual>;

  void Build();
  void Insert(LuaMultiColumnTreeRow* row, bool inPreOrder);
  void Erase(LuaMultiColumnTreeRow* row);
  // Makes the row the entry's own, its key the row's id.
  void SetEntryRow(Map::iterator at, LuaMultiColumnTreeRow* row);
  bool Known(const Entry& entry) const;
  LuaMultiColumnTreeRow* FirstOf(const std::string& id, const Sharers& sharers) const;
  // Whether a comes before b in pre-order; both are held by the index.
  bool Before(const zelui::controls::UI_MultiColumnTreeRow* a, const zelui::controls::UI_MultiColumnTreeRow* b) const;

  const zelui::controls::UI_MultiColumnTree& mTree;
  Map mRows;
  bool mBuilt = false;
  // Moves on whenever rows may have been reordered.
  std::uint64_t mOrder = 1;
};

}  // namespace zellua::ui
