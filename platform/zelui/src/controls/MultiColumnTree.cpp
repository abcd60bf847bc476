/*
 * Keeps a tree of rows held through UI_MultiColumnTreeRowP, with mRows as the top level and each
 * row holding its children. Adopting a row sets mTree across its subtree, and detaching clears it.
 * A row is visible when every ancestor is open. Layout stacks visible rows from the top, each
 * taking the row height plus any custom child height, and drawing, hit testing and row rects all
 * walk GetVisibleRows in that order. Callbacks are copied before each call. Sorting merges a copy
 * of each level, then reconciles it with whatever the level holds afterwards. Dragged rows travel
 * as comma-separated decimal handles.
 */
#include "zelui/controls/MultiColumnTree.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <unordered_set>
#include <utility>
#include <string>

#include "zelui/datatransfer/DataTransfer.h"
#include "zelui/limner/Limner.h"

namespace zelui::controls {

namespace {

// Starts at 1, so a handle of 0 is never issued. The atomic fetch_add returns the old value, which
// gives each row made on any thread a distinct handle.
std::uint64_t NextRowHandle() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

// Rows.

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(bool flag) : mFlag(flag), mHandle(NextRowHandle()) {}

UI_MultiColumnTreeRow::~UI_MultiColumnTreeRow() {
  // Children that outlive the row (held elsewhere) must not point at it.
  for (const UI_MultiColumnTreeRowP& child : mChildren) child->mParent = nullptr;
}

UI_MultiColumnTreeRow* UI_MultiColumnTreeRow::GetChildRow(std::ptrdiff_t index) const {
  // Returns nullptr for an index outside the row's direct children.
  return index >= 0 && index < CountChildRows() ? mChildren[static_cast<std::size_t>(index)].get() : nullptr;
}

std::ptrdiff_t UI_MultiColumnTreeRow::GetChildRowIndex(const UI_MultiColumnTreeRow* row) const {
  // Matches by pointer among direct children only, so a grandchild or a foreign row gives -1.
  const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                  [row](const UI_MultiColumnTreeRowP& child) { return child.get() == row; });
  return found == mChildren.end() ? -1 : found - mChildren.begin();
}

void UI_MultiColumnTreeRow::SetCellView(std::size_t column, ui::UI_NodeP view) {
  // Grows the vector with empty entries. Example: setting column 3 on a row with no views gives
  // four slots, of which 0 to 2 stay null.
  if (column >= mCellViews.size()) mCellViews.resize(column + 1);
  mCellViews[column] = std::move(view);
}

ui::UI_Node* UI_MultiColumnTreeRow::GetCellView(std::size_t column) const {
  // Returns null both for a column never set and for one set to an empty view.
  return column < mCellViews.size() ? mCellViews[column].get() : nullptr;
}

// The tree.

UI_MultiColumnTree::UI_MultiColumnTree(std::size_t columns, float rowHeight)
    : mScrollView(new UI_ScrollView(0, new ui::UI_SubView())),
      mColumnWidths(columns, kDefaultColumnWidth),
      mRowHeight(rowHeight) {
  UI_GetContainer().ChildPushBack(mScrollView.get());
}

UI_MultiColumnTree::~UI_MultiColumnTree() {
  // Rows that outlive the tree (held elsewhere) must not point at it.
  for (const UI_MultiColumnTreeRowP& row : AllRows()) {
    row->mTree = nullptr;
    // Also clears open and selected, so a row later adopted by another tree starts closed and
    // unselected.
    row->mOpen = row->mSelected = false;
  }
}

UI_MultiColumnTreeRowList UI_MultiColumnTree::AllRows() const {
  UI_MultiColumnTreeRowList all;
  // Depth-first preorder lists each row before its subtree, which matches display order. Example:
  // top-level A with children B and C, then D, gives A, B, C, D. The list holds a reference to
  // each row.
  std::function<void(const UI_MultiColumnTreeRowList&)> walk = [&](const UI_MultiColumnTreeRowList& level) {
    for (const UI_MultiColumnTreeRowP& row : level) {
      all.push_back(row);
      walk(row->mChildren);
    }
  };
  walk(mRows);
  return all;
}

UI_MultiColumnTreeRowList& UI_MultiColumnTree::LevelOf(UI_MultiColumnTreeRow* parent) {
  // A null parent stands for the top level.
  return parent != nullptr ? parent->mChildren : mRows;
}

bool UI_MultiColumnTree::CanTakeRow(const UI_MultiColumnTreeRowP& row, UI_MultiColumnTreeRow* parent) const {
  // Rejects a row that already belongs to a tree or a parent, so a row can never sit in two
  // places. A row detached from anywhere is accepted.
  if (!row || row->mTree != nullptr || row->mParent != nullptr) return false;
  if (parent == nullptr) return true;
  // A child row also needs a parent in this tree, children allowed tree-wide, and a parent that
  // allows them.
  return Contains(parent) && mAllowChildren && parent->mCanHaveChildren;
}

void UI_MultiColumnTree::Adopt(const UI_MultiColumnTreeRowP& row, UI_MultiColumnTreeRow* parent) {
  // Only the row itself gets a new parent; its descendants keep their parents and just take this
  // tree. Callers place the row in its level first.
  row->mParent = parent;
  // The new row brings its own children along.
  std::function<void(UI_MultiColumnTreeRow&)> take = [&](UI_MultiColumnTreeRow& r) {
    r.mTree = this;
    for (const UI_MultiColumnTreeRowP& child : r.mChildren) take(*child);
  };
  take(*row);
}

std::ptrdiff_t UI_MultiColumnTree::AppendRow(const UI_MultiColumnTreeRowP& row, UI_MultiColumnTreeRow* parent, bool) {
  if (!CanTakeRow(row, parent)) return -1;
  UI_MultiColumnTreeRowList& level = LevelOf(parent);
  level.push_back(row);
  Adopt(row, parent);
  // Returns the row's index within its level, or -1 when the row was refused; the trailing bool is
  // unused.
  return static_cast<std::ptrdiff_t>(level.size()) - 1;
}

std::ptrdiff_t UI_MultiColumnTree::InsertRow(const UI_MultiColumnTreeRowP& row, UI_MultiColumnTreeRow* parent,
                                             UI_MultiColumnTreeRow* before, bool, bool) {
  if (!CanTakeRow(row, parent)) return -1;
  UI_MultiColumnTreeRowList& level = LevelOf(parent);
  auto at = level.end();
  if (before != nullptr) {
    at = std::find_if(level.begin(), level.end(), [before](const UI_MultiColumnTreeRowP& r) { return r.get() == before; });
    // before must be a direct member of the same level, or nothing is inserted and -1 is returned;
    // a null before appends.
    if (at == level.end()) return -1;
  }
  // The index is taken before the insert, because insertion invalidates the iterator at.
  const std::ptrdiff_t index = at - level.begin();
  level.insert(at, row);
  Adopt(row, parent);
  return index;
}

void UI_MultiColumnTree::RemoveRow(UI_MultiColumnTreeRow* row, bool flag1, bool flag2) {
  // Stores the flags for later inspection; the removal itself is done by Detach alone.
  mLastRemoveRowFlags = std::make_pair(flag1, flag2);
  Detach(row);
}

void UI_MultiColumnTree::Detach(UI_MultiColumnTreeRow* row) {
  // Rows outside this tree are ignored.
  if (!Contains(row)) return;
  // Held here: the level may hold the last reference.
  const UI_MultiColumnTreeRowP keep(row);
  UI_MultiColumnTreeRowList& level = LevelOf(row->mParent);
  level.erase(std::remove(level.begin(), level.end(), keep), level.end());
  row->mParent = nullptr;
  // The whole subtree leaves the tree closed and unselected but keeps its children, so AppendRow
  // or InsertRow can adopt it again as a unit.
  std::function<void(UI_MultiColumnTreeRow&)> forget = [&](UI_MultiColumnTreeRow& r) {
    r.mTree = nullptr;
    r.mOpen = r.mSelected = false;
    for (const UI_MultiColumnTreeRowP& child : r.mChildren) forget(*child);
  };
  forget(*row);
}

void UI_MultiColumnTree::RemoveAllRows(bool) {
  // Loops over a copy, because each Detach erases from mRows.
  for (const UI_MultiColumnTreeRowP& row : UI_MultiColumnTreeRowList(mRows)) Detach(row.get());
}

std::ptrdiff_t UI_MultiColumnTree::CountRows(bool all) const {
  // When all is true, rows at every depth are counted; otherwise only the top level is.
  return static_cast<std::ptrdiff_t>(all ? AllRows().size() : mRows.size());
}

UI_MultiColumnTreeRow* UI_MultiColumnTree::GetRow(std::ptrdiff_t index) const {
  // Indexes the top level only; nested rows cannot be reached this way.
  return index >= 0 && index < static_cast<std::ptrdiff_t>(mRows.size()) ? mRows[static_cast<std::size_t>(index)].get()
                                                                          : nullptr;
}

// These only count layout requests; no layout happens here.
void UI_MultiColumnTree::LayoutAfterAppendRow(const UI_MultiColumnTreeRowP&) { ++mLayoutCount; }
void UI_MultiColumnTree::LayoutAfterInsertRow(const UI_MultiColumnTreeRowP&, bool) { ++mLayoutCount; }
void UI_MultiColumnTree::LayoutAfterRemoveRow() { ++mLayoutCount; }

// Opening and visibility.

bool UI_MultiColumnTree::IsRowVisible(const UI_MultiColumnTreeRow* row) const {
  // Top-level rows in the tree are always visible. A row under a closed ancestor at any depth is
  // hidden, even when its own parent is open.
  if (!Contains(row)) return false;
  for (const UI_MultiColumnTreeRow* parent = row->mParent; parent != nullptr; parent = parent->mParent)
    if (!parent->mOpen) return false;
  return true;
}

UI_MultiColumnTreeRowList UI_MultiColumnTree::GetOpenedRows() const {
  UI_MultiColumnTreeRowList opened;
  // Includes open rows that are hidden under a closed ancestor.
  for (const UI_MultiColumnTreeRowP& row : AllRows())
    if (row->mOpen) opened.push_back(row);
  return opened;
}

UI_MultiColumnTreeRowList UI_MultiColumnTree::GetVisibleRows() const {
  UI_MultiColumnTreeRowList visible;
  // Each row walks its ancestors, so the cost grows with tree size times depth.
  for (const UI_MultiColumnTreeRowP& row : AllRows())
    if (IsRowVisible(row.get())) visible.push_back(row);
  return visible;
}

void UI_MultiColumnTree::SetOpen(UI_MultiColumnTreeRow* row, bool open) {
  // Does nothing for rows outside the tree or when the state would not change. keep holds the row
  // for as long as the callbacks run.
  if (!Contains(row) || row->mOpen == open) return;
  const UI_MultiColumnTreeRowP keep(row);
  const UI_MultiColumnTreeRowList before = GetVisibleRows();
  row->mOpen = open;
  const UI_MultiColumnTreeRowList after = GetVisibleRows();
  // The disclosure callback fires before any visibility callback.
  if (mDisclosure) {
    const RowDisclosureChangedCallback callback = mDisclosure;
    callback(row, open);
  }
  if (!mVisibility) return;
  const RowVisibilityChangedCallback callback = mVisibility;
  // Opening walks the new visible list and closing walks the old one, so callbacks report rows
  // that appeared or vanished, in display order. Example: closing A with visible children B and C
  // gives before A, B, C and after A, so the callback runs for B, then C.
  const std::set<UI_MultiColumnTreeRowP> was(before.begin(), before.end()), is(after.begin(), after.end());
  for (const UI_MultiColumnTreeRowP& r : open ? after : before)
    if (was.count(r) != is.count(r)) callback(r.get());
}

void UI_MultiColumnTree::OpenRow(UI_MultiColumnTreeRow* row) { SetOpen(row, true); }
void UI_MultiColumnTree::CloseRow(UI_MultiColumnTreeRow* row) { SetOpen(row, false); }

void UI_MultiColumnTree::OpenAllTopLevelRows() {
  // Loops over a copy, because callbacks may change mRows.
  for (const UI_MultiColumnTreeRowP& row : UI_MultiColumnTreeRowList(mRows)) SetOpen(row.get(), true);
}

void UI_MultiColumnTree::CloseAllTopLevelRows() {
  for (const UI_MultiColumnTreeRowP& row : UI_MultiColumnTreeRowList(mRows)) SetOpen(row.get(), false);
}

ui::RectF UI_MultiColumnTree::GetRowRect(const UI_MultiColumnTreeRow* row) const {
  float top = 0;
  const float width = UI_GetLocalRectF(false).width;
  for (const UI_MultiColumnTreeRowP& r : GetVisibleRows()) {
    if (r.get() == row) return {0, top, width, mRowHeight};
    // Example: with row height 18, a first row with a 40-high custom child puts the second row's
    // top at 58. A hidden or absent row gets an empty rect.
    top += mRowHeight + (r->mCustomChild ? r->mCustomChildHeight : 0);
  }
  return {};
}

void UI_MultiColumnTree::ScrollRowIntoView(UI_MultiColumnTreeRow* row, bool flag, int) {
  // Hidden rows are not scrolled to, and the int argument is unused.
  if (IsRowVisible(row)) mScrollView->ScrollIntoView(GetRowRect(row), flag);
}

float UI_MultiColumnTree::GetOpenedRowsFirstColumnMinWidth() const {
  int deepest = 0;
  for (const UI_MultiColumnTreeRowP& row : GetVisibleRows()) {
    int depth = 0;
    // Top-level rows have depth 0. Example: a deepest visible depth of 2 gives a width of 3 *
    // kLevelIndent, and an empty tree gives 1 * kLevelIndent.
    for (const UI_MultiColumnTreeRow* p = row->mParent; p != nullptr; p = p->mParent) ++depth;
    deepest = std::max(deepest, depth);
  }
  return static_cast<float>(deepest + 1) * kLevelIndent;
}

// Selection.

void UI_MultiColumnTree::SelectRows(const UI_MultiColumnTreeRowList& rows, bool, bool notify, bool) {
  std::set<const UI_MultiColumnTreeRow*> wanted;
  for (const UI_MultiColumnTreeRowP& row : rows) {
    // Rows outside the tree are skipped and do not count as the first pick.
    if (!Contains(row.get())) continue;
    wanted.insert(row.get());
    // Without multiple selections, only the first row found in the tree is kept.
    if (!mMultipleSelections) break;
  }
  bool changed = false;
  // Every row in the tree is set, so any row not wanted is deselected; changed records whether any
  // flag actually flipped.
  for (const UI_MultiColumnTreeRowP& row : AllRows()) {
    const bool select = wanted.count(row.get()) != 0;
    changed = changed || row->mSelected != select;
    row->mSelected = select;
  }
  // Notifies only when some flag changed, with the selection listed in display order.
  if (changed && notify) NotifyOfSelectionChanged(GetSelectedRows());
}

// An empty list deselects every row.
void UI_MultiColumnTree::DeselectAllRows(bool notify) { SelectRows({}, false, notify, false); }

UI_MultiColumnTreeRowList UI_MultiColumnTree::GetSelectedRows() const {
  UI_MultiColumnTreeRowList selected;
  for (const UI_MultiColumnTreeRowP& row : AllRows())
    if (row->mSelected) selected.push_back(row);
  return selected;
}

void UI_MultiColumnTree::NotifyOfSelectionChanged(const UI_MultiColumnTreeRowList& selected) {
  // Only records the count and the last list; no outside callback runs here.
  ++mSelectionNotifications;
  mLastNotifiedSelection = selected;
}

bool UI_MultiColumnTree::NotifyOfRowContextMenu(UI_MultiColumnTreeRow*, const ui::PointF&, ui::UI_Node&, unsigned) {
  // Counts the request and returns false, which the mouse handler passes back as unhandled.
  ++mFrameworkContextMenus;
  return false;
}

// Columns and look.

void UI_MultiColumnTree::SetNumberOfColumns(std::size_t count) { mColumnWidths.resize(count, kDefaultColumnWidth); }

void UI_MultiColumnTree::SetColumnWidth(std::size_t column, float width) {
  // Out-of-range columns are ignored.
  if (column < mColumnWidths.size()) mColumnWidths[column] = width;
}

float UI_MultiColumnTree::GetColumnWidth(std::size_t column) const {
  return column < mColumnWidths.size() ? mColumnWidths[column] : 0;
}

std::optional<std::size_t> UI_MultiColumnTree::ColumnAt(float x) const {
  // Columns start at x = 0 and follow each other by cumulative width, and any x past the last
  // right edge maps to the last column. Example: widths 100 and 50 map x = 120 to column 1, x =
  // 300 to column 1, and x = -1 to none.
  if (x < 0 || mColumnWidths.empty()) return std::nullopt;
  float right = 0;
  for (std::size_t column = 0; column < mColumnWidths.size(); ++column) {
    right += mColumnWidths[column];
    if (x < right) return column;
  }
  return mColumnWidths.size() - 1;
}

void UI_MultiColumnTree::SetRowHasCustomChild(UI_MultiColumnTreeRow* row, bool flag, float height) {
  if (!Contains(row)) return;
  // Setting the flag always makes a fresh subview and replaces any earlier one; clearing it zeroes
  // the height.
  row->mCustomChild = flag ? ui::UI_NodeP(new ui::UI_SubView()) : ui::UI_NodeP();
  row->mCustomChildHeight = flag ? height : 0;
}

UI_Color UI_MultiColumnTree::GetSelectionColor() const {
  // A selection-color callback, when set, replaces the default.
  return mSelectionColor ? mSelectionColor() : kDefaultSelectionColor;
}

// Drawing.

void UI_MultiColumnTree::DrawBackground(limner::Limner* context) {
  DoRequestDrawTreeBackground(context, UI_GetLocalRectF(false));
}

bool UI_MultiColumnTree::DoRequestDrawTreeBackground(limner::Limner* context, const ui::RectF& rect) {
  // Returns false when there is no context or no callback; otherwise it returns the callback's
  // answer.
  if (context == nullptr || !mRequestBackground) return false;
  const RequestDrawTreeBackgroundCallback callback = mRequestBackground;
  return callback(*context, rect);
}

void UI_MultiColumnTree::UI_Draw(limner::Limner& context) {
  // Draws in this order: the base node, the tree background, then each visible row's background
  // and its cells from left to right.
  ui::UI_Node::UI_Draw(context);
  DrawBackground(&context);
  const DrawCellOfRowCallback drawCell = mDrawCell;
  for (const UI_MultiColumnTreeRowP& row : GetVisibleRows()) {
    const ui::RectF rowRect = GetRowRect(row.get());
    if (row->mBackground && context.GetSurface() != nullptr)
      context.GetSurface()->PaintRect(rowRect, *row->mBackground);
    if (!drawCell) continue;
    float left = 0;
    for (std::size_t column = 0; column < mColumnWidths.size(); ++column) {
      const float width = mColumnWidths[column];
      // Cell rects use the row height only, so a custom child area below a row gets no cells.
      drawCell(context, row.get(), column, {left, rowRect.top, width, mRowHeight});
      left += width;
    }
  }
}

zelcore::UTF16String UI_MultiColumnTree::GetFontName(int index) {
  // Index 1 gives the bold font, and any other index gives the regular one.
  return index == 1 ? u"SystemFontBold" : u"SystemFont";
}

void UI_MultiColumnTree::DrawCellString(limner::Limner* context, const ui::RectF& rect,
                                        const zelcore::UTF16String& text, const zelcore::ColorRGBA& color, float size,
                                        float inset, const zelcore::UTF16String& fontName,
                                        const zelcore::UTF16String& text2, int alignment, int truncation) {
  // Draws nothing without a surface and a supplier.
  if (context == nullptr || context->GetSurface() == nullptr || context->GetSupplier() == nullptr) return;
  limner::SupplierInterface& supplier = *context->GetSupplier();
  limner::SurfaceInterface& surface = *context->GetSurface();
  const limner::FontP font = supplier.CreateFont(fontName, size);
  const limner::BrushP brush = supplier.CreateSolidBrush(color);
  const float x = rect.left + inset;
  // The inset moves the start right and shrinks the width, which never goes below 0; positions are
  // cut to int.
  const float width = std::max(0.0f, rect.width - inset);
  surface.DrawString(text, static_cast<int>(x), static_cast<int>(rect.top), brush, font,
                     static_cast<limner::TextAlignment>(alignment), static_cast<limner::TextTruncation>(truncation),
                     width);
  if (text2.empty()) return;
  // The second string starts where the first one's measured width ends and gets what is left.
  // Example: width 100 with a first string 30 wide puts the second at x + 30 with 70.
  const float used = font->MeasureStringWidth(text);
  surface.DrawString(text2, static_cast<int>(x + used), static_cast<int>(rect.top), brush, font,
                     static_cast<limner::TextAlignment>(alignment), static_cast<limner::TextTruncation>(truncation),
                     std::max(0.0f, width - used));
}

// Sorting: a merge sort of a copy of each level. It compares only rows of the copy, by index
// within bounds, and does a fixed number of steps whatever the predicate answers.

void UI_MultiColumnTree::SortLevel(UI_MultiColumnTreeRow* parent) {
  // The copied predicate survives changes it makes to mSortPredicate, and keepParent holds the
  // parent while sorting. A right-hand row goes first only when the predicate puts it strictly
  // before the left one, so rows that tie keep their order.
  const RowSortingPredicate before = mSortPredicate;
  const UI_MultiColumnTreeRowP keepParent(parent);
  UI_MultiColumnTreeRowList rows = LevelOf(parent);
  UI_MultiColumnTreeRowList scratch(rows.size());
  // Bottom-up passes use widths 1, 2, 4 and so on. Example: 5 rows merge (0,1), (2,3), (4), then
  // (0-1, 2-3), (4), then (0-3, 4).
  for (std::size_t width = 1; width < rows.size(); width *= 2) {
    for (std::size_t low = 0; low < rows.size(); low += 2 * width) {
      const std::size_t mid = std::min(low + width, rows.size()), high = std::min(low + 2 * width, rows.size());
      std::size_t i = low, j = mid, out = low;
      // Moved, not copied: every row stays held by the copy or the scratch, and no count changes.
      while (i < mid && j < high)
        scratch[out++] = before(rows[j].get(), rows[i].get()) ? std::move(rows[j++]) : std::move(rows[i++]);
      while (i < mid) scratch[out++] = std::move(rows[i++]);
      while (j < high) scratch[out++] = std::move(rows[j++]);
    }
    rows.swap(scratch);
  }
  // The predicate may have changed the tree: the level keeps exactly the rows it holds now, those
  // sorted in their new order and any added meanwhile after them.
  if (parent != nullptr && !Contains(parent)) return;
  // The level is looked up again here, because the predicate may have changed it.
  UI_MultiColumnTreeRowList& level = LevelOf(parent);
  std::unordered_set<const UI_MultiColumnTreeRow*> present, placed;
  present.reserve(level.size());
  placed.reserve(level.size());
  for (const UI_MultiColumnTreeRowP& row : level) present.insert(row.get());
  UI_MultiColumnTreeRowList sorted;
  sorted.reserve(level.size());
  for (const UI_MultiColumnTreeRowP& row : rows)
    if (present.count(row.get()) != 0 && placed.insert(row.get()).second) sorted.push_back(row);
  for (const UI_MultiColumnTreeRowP& row : level)
    if (placed.insert(row.get()).second) sorted.push_back(row);
  level.swap(sorted);
  // Recurses over a copy, one level at a time and depth first, and only into rows still under this
  // parent and in the tree.
  for (const UI_MultiColumnTreeRowP& row : UI_MultiColumnTreeRowList(level))
    if (row->mParent == parent && Contains(row.get())) SortLevel(row.get());
}

void UI_MultiColumnTree::SortTree() {
  // Without a predicate, nothing is sorted.
  if (mSortPredicate) SortLevel(nullptr);
}

// Dragged rows: "<handle>,<handle>,..." in decimal.

zelcore::UTF16String UI_MultiColumnTree::MakeRowsDragData(const UI_MultiColumnTreeRowList& rows) {
  std::string text;
  for (const UI_MultiColumnTreeRowP& row : rows) {
    if (!row) continue;
    // Null rows are skipped. Example: handles 3 and 17 give "3,17".
    if (!text.empty()) text += ',';
    text += std::to_string(row->mHandle);
  }
  return zelcore::UTF8to16(text);
}

UI_MultiColumnTreeRowList UI_MultiColumnTree::GetRowsBeingDragged(const zelcore::UTF16String& value) const {
  const UI_MultiColumnTreeRowList all = AllRows();
  UI_MultiColumnTreeRowList rows;
  const std::string text = zelcore::UTF16to8(value);
  std::size_t start = 0;
  // Using <= also checks the item after a trailing comma, which is empty and skipped. When no
  // comma is left, find's npos is capped to the size, so start becomes size + 1 and the loop ends.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, end - start);
    start = end + 1;
    // Only all-digit items of at most 19 digits pass, which always fit in uint64; empty items,
    // signs and spaces are skipped. Example: "3,,x,17" yields handles 3 and 17.
    if (item.empty() || item.size() > 19 || item.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::uint64_t handle = std::stoull(item);
    const auto found = std::find_if(all.begin(), all.end(),
                                    [handle](const UI_MultiColumnTreeRowP& row) { return row->mHandle == handle; });
    // Handles not in this tree are dropped, and a repeated handle adds its row again.
    if (found != all.end()) rows.push_back(*found);
  }
  return rows;
}

bool UI_MultiColumnTree::DoDropSupport(int action, UI_MultiColumnTreeDropData* data) {
  // Returns false when no drop callback is set.
  if (!mDropSupport) return false;
  const DropSupportCallback callback = mDropSupport;
  return callback(action, data);
}

// Mouse.

std::optional<UI_MultiColumnTree::Hit> UI_MultiColumnTree::HitTest(const ui::PointF& point) const {
  const std::optional<std::size_t> column = ColumnAt(point.x);
  // A hit needs a column, meaning x at or above 0 and at least one column, and a y inside some
  // row's own band. A custom child area matches no row.
  if (!column || point.y < 0) return std::nullopt;
  float top = 0;
  for (const UI_MultiColumnTreeRowP& row : GetVisibleRows()) {
    if (point.y >= top && point.y < top + mRowHeight) return Hit{row, *column};
    top += mRowHeight + (row->mCustomChild ? row->mCustomChildHeight : 0);
  }
  return std::nullopt;
}

bool UI_MultiColumnTree::UI_HandleMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) {
  // The base handler always runs first, and its result is ignored.
  ui::UI_SubView::UI_HandleMouseEvent(target, event);
  const std::optional<Hit> hit = HitTest(event.position);
  if (!hit) return false;
  UI_MultiColumnTreeRow* row = hit->row.get();
  // A mouse-down with button 1 goes only to the context-menu notification and returns its answer,
  // without touching the selection. The target falls back to the tree itself.
  if (event.action == ui::kMouseDown && event.button == 1)
    return NotifyOfRowContextMenu(row, event.position, target != nullptr ? *target : *this,
                                  static_cast<unsigned>(hit->column));
  if (event.action == ui::kMouseDown) {
    UI_MultiColumnTreeRowList selected;
    // With multiple selections, command-click toggles the row within the current selection; any
    // other click selects the row alone.
    if (mMultipleSelections && (event.modifiers & ui::kModCommand) != 0) {
      selected = GetSelectedRows();
      const auto at = std::find(selected.begin(), selected.end(), hit->row);
      if (at != selected.end()) {
        selected.erase(at);
      } else {
        selected.push_back(hit->row);
      }
    } else {
      selected.push_back(hit->row);
    }
    SelectRows(selected, false, true, false);
    // A click count of 2 or more picks the double-click callback instead of click-down. The
    // callback runs only if the row is still in the tree.
    const RowClickCallback callback = event.clickCount >= 2 ? mDoubleClick : mClickDown;
    if (callback && Contains(row)) callback(row, event.position, event.modifiers, hit->column);
    return true;
  }
  if (event.action == ui::kMouseUp) {
    // Mouse-up reports the row without changing the selection.
    const RowClickCallback callback = mClickUp;
    if (callback) callback(row, event.position, event.modifiers, hit->column);
    return true;
  }
  if (event.action == ui::kMouseDrag && mRowDragging) {
    // Dragging an unselected row first makes it the only selection. The drag starts only if the
    // callback exists and returns true, and it carries every selected row with move or copy
    // allowed.
    if (!row->mSelected) SelectRows({hit->row}, false, true, false);
    const SelectedRowsBeingDraggedCallback callback = mRowsDragged;
    if (!callback || !callback(event)) return false;
    datatransfer::OS_SendData drag(datatransfer::OS_SendData::Purpose::kDrag);
    drag.PutAsString(mRowsDataType, MakeRowsDragData(GetSelectedRows()));
    drag.DoDragAndDrop(datatransfer::kDropEffectMove | datatransfer::kDropEffectCopy);
    return true;
  }
  return false;
}

}  // namespace zelui::controls
