#include "zellua/ui/RowIdIndex.h"

#include <utility>
#include <vector>

#include "zellua/ui/LuaMultiColumnTree.h"

namespace zellua::ui {

using zelui::controls::UI_MultiColumnTree;
using zelui::controls::UI_MultiColumnTreeRow;

namespace {

// Up to this many rows sharing an id, the first of them is found by comparing their places; past
// it, by walking the tree to the first row with the id, which costs no more than the comparisons
// would (each may scan a level up to the earlier row) and nothing for each row sharing the id.
constexpr std::size_t kRowsCompared = 8;

// The rows of a level: a parent's children, or the tree's top level without a parent.
struct Level {
  const UI_MultiColumnTreeRow* parent;
  std::ptrdiff_t count;
  std::ptrdiff_t next = 0;
};

Level LevelOf(const UI_MultiColumnTree& tree, const UI_MultiColumnTreeRow* parent) {
  return Level{parent, parent != nullptr ? parent->CountChildRows() : tree.CountRows(false)};
}

UI_MultiColumnTreeRow* RowAt(const UI_MultiColumnTree& tree, const Level& level, std::ptrdiff_t i) {
  return level.parent != nullptr ? level.parent->GetChildRow(i) : tree.GetRow(i);
}

// Visits the script's rows of the tree in pre-order; rows the framework made itself are skipped
// with their subtrees. Stops at the first row that visit answers true for, and gives it; null when
// none. Iterative, so that a deep tree takes no deep native stack.
template <typename Visit>
LuaMultiColumnTreeRow* WalkRows(const UI_MultiColumnTree& tree, Visit&& visit) {
  std::vector<Level> levels{LevelOf(tree, nullptr)};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next >= level.count) {
      levels.pop_back();
      continue;
    }
    LuaMultiColumnTreeRow* row = AsLuaRow(RowAt(tree, level, level.next++));
    if (row == nullptr) continue;
    if (visit(row)) return row;
    if (row->HasChild()) levels.push_back(LevelOf(tree, row));
  }
  return nullptr;
}

std::ptrdiff_t DepthOf(const UI_MultiColumnTreeRow* row) {
  std::ptrdiff_t depth = 0;
  for (const UI_MultiColumnTreeRow* parent = row->GetParentRow(); parent != nullptr; parent = parent->GetParentRow())
    ++depth;
  return depth;
}

}  // namespace

RowIdIndex::~RowIdIndex() { Cleared(); }

void RowIdIndex::Build() {
  mBuilt = true;
  WalkRows(mTree, [this](LuaMultiColumnTreeRow* row) {
    Insert(row, true);
    return false;
  });
}

LuaMultiColumnTreeRow* RowIdIndex::Find(const std::string& id) {
  if (!mBuilt) Build();
  const auto at = mRows.find(Key(id));
  if (at == mRows.end()) return nullptr;
  Entry& entry = at->second;
  if (Known(entry)) return entry.row;
  LuaMultiColumnTreeRow* first = FirstOf(id, *entry.sharers);
  entry.sharers->knownAt = mOrder;
  SetEntryRow(at, first);
  return first;
}

void RowIdIndex::Added(UI_MultiColumnTreeRow* added) {
  if (!mBuilt) return;
  LuaMultiColumnTreeRow* row = AsLuaRow(added);
  if (row == nullptr || row->mIndex != nullptr) return;
  // Below a row the index does not hold (one the framework made, or one below it) a row is hidden.
  if (UI_MultiColumnTreeRow* parent = row->GetParentRow()) {
    const LuaMultiColumnTreeRow* scriptParent = AsLuaRow(parent);
    if (scriptParent == nullptr || scriptParent->mIndex != this) return;
  }
  Insert(row, false);
}

void RowIdIndex::Removed(LuaMultiColumnTreeRow* removed) {
  if (removed == nullptr || removed->mIndex != this) return;
  if (!removed->HasChild()) {
    Erase(removed);
    return;
  }
  std::vector<LuaMultiColumnTreeRow*> pending{removed};
  while (!pending.empty()) {
    LuaMultiColumnTreeRow* row = pending.back();
    pending.pop_back();
    Erase(row);
    for (std::ptrdiff_t i = 0, count = row->CountChildRows(); i < count; ++i) {
      LuaMultiColumnTreeRow* child = AsLuaRow(row->GetChildRow(i));
      if (child != nullptr && child->mIndex == this) pending.push_back(child);
    }
  }
}

void RowIdIndex::Cleared() {
  for (auto& [id, entry] : mRows) {
    if (!entry.sharers) {
      entry.row->mIndex = nullptr;
      continue;
    }
    for (LuaMultiColumnTreeRow* row : entry.sharers->rows) row->mIndex = nullptr;
  }
  mRows.clear();
}

void RowIdIndex::Rename(LuaMultiColumnTreeRow& row, std::string id) {
  Erase(&row);
  row.mID = std::move(id);
  Insert(&row, false);
}

// A row filed while the tree is walked in pre-order comes after every row filed before it.
void RowIdIndex::Insert(LuaMultiColumnTreeRow* row, bool inPreOrder) {
  row->mIndex = this;
  const auto [at, added] = mRows.try_emplace(Key(row->GetID()), Entry{row, nullptr});
  if (added) return;
  Entry& entry = at->second;
  if (!entry.sharers) {
    // One row is the first of itself.
    entry.sharers = std::make_unique<Sharers>();
    entry.sharers->rows.insert(entry.row);
    entry.sharers->knownAt = mOrder;
  }
  entry.sharers->rows.insert(row);
  if (!inPreOrder && Known(entry) && Before(row, entry.row)) SetEntryRow(at, row);
}

void RowIdIndex::Erase(LuaMultiColumnTreeRow* row) {
  row->mIndex = nullptr;
  const auto at = mRows.find(Key(row->GetID()));
  Entry& entry = at->second;
  if (!entry.sharers) {
    mRows.erase(at);
    return;
  }
  std::unordered_set<LuaMultiColumnTreeRow*>& rows = entry.sharers->rows;
  rows.erase(row);
  if (rows.size() == 1) {
    LuaMultiColumnTreeRow* only = *rows.begin();
    entry.sharers.reset();
    SetEntryRow(at, only);
  } else if (entry.row == row) {
    entry.sharers->knownAt = 0;
    SetEntryRow(at, *rows.begin());
  }
}

// The key must not be the id of a row that may leave: it becomes the same bytes in the row that
// stays.
void RowIdIndex::SetEntryRow(Map::iterator at, LuaMultiColumnTreeRow* row) {
  at->second.row = row;
  at->first.id = &row->GetID();
}

bool RowIdIndex::Known(const Entry& entry) const { return !entry.sharers || entry.sharers->knownAt == mOrder; }

LuaMultiColumnTreeRow* RowIdIndex::FirstOf(const std::string& id, const Sharers& sharers) const {
  if (sharers.rows.size() > kRowsCompared)
    return WalkRows(mTree, [&id](const LuaMultiColumnTreeRow* row) { return row->GetID() == id; });
  LuaMultiColumnTreeRow* first = *sharers.rows.begin();
  for (LuaMultiColumnTreeRow* row : sharers.rows)
    if (Before(row, first)) first = row;
  return first;
}

// From the deeper row up to the other's depth (an ancestor comes first), then both up to the
// children of one parent, whose level is scanned from its start to the first of the two.
bool RowIdIndex::Before(const UI_MultiColumnTreeRow* a, const UI_MultiColumnTreeRow* b) const {
  std::ptrdiff_t depthA = DepthOf(a), depthB = DepthOf(b);
  const bool bDeeper = depthB > depthA;
  for (; depthA > depthB; --depthA) a = a->GetParentRow();
  for (; depthB > depthA; --depthB) b = b->GetParentRow();
  // One was the other's ancestor (or both are one row): a comes first when b was below it.
  if (a == b) return bDeeper;
  while (a->GetParentRow() != b->GetParentRow()) {
    a = a->GetParentRow();
    b = b->GetParentRow();
  }
  const Level level = LevelOf(mTree, a->GetParentRow());
  for (std::ptrdiff_t i = 0; i < level.count; ++i) {
    const UI_MultiColumnTreeRow* row = RowAt(mTree, level, i);
    if (row == a) return true;
    if (row == b) return false;
  }
  return false;
}

}  // namespace zellua::ui
