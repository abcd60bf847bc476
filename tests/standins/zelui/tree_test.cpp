// The multi-column tree: rows by counted reference in one tree at a time, the rows a removal takes
// away, sorting under predicates that are no order, dragged-rows data checked against the live
// tree, and what the user's clicks, drags, drops and draws reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelui/controls/MultiColumnTree.h"
#include "zelui/testing.h"

namespace ui = zelui::ui;
namespace controls = zelui::controls;
namespace zt = zelui::testing;
using controls::UI_MultiColumnTree;
using controls::UI_MultiColumnTreeRow;
using controls::UI_MultiColumnTreeRowList;
using controls::UI_MultiColumnTreeRowP;

namespace {

// A row that knows its name.
class NamedRow : public UI_MultiColumnTreeRow {
 public:
  // Every row the tests put in a tree is a NamedRow, because NameOf and Names read this field by
  // casting any row back to NamedRow.
  explicit NamedRow(std::string name) : UI_MultiColumnTreeRow(true), name(std::move(name)) {}
  std::string name;
};

// The static_cast is unchecked, so it may only be given rows made by Add or as NamedRow here.
const std::string& NameOf(const UI_MultiColumnTreeRow* row) { return static_cast<const NamedRow*>(row)->name; }

// The names are joined in list order with single spaces and no leading or trailing space. For
// example, rows a and b give "a b", and an empty list gives the empty string.
std::string Names(const UI_MultiColumnTreeRowList& rows) {
  std::string names;
  for (const auto& row : rows) names += (names.empty() ? "" : " ") + NameOf(row.get());
  return names;
}

// A null parent appends at top level. A refused append (a negative index) is recorded as a test
// failure labelled with the name, but the row is still returned, so the fixture keeps building.
UI_MultiColumnTreeRowP Add(UI_MultiColumnTree& tree, const std::string& name, UI_MultiColumnTreeRow* parent = nullptr) {
  UI_MultiColumnTreeRowP row(new NamedRow(name));
  EXPECT_GE(tree.AppendRow(row, parent, false), 0) << name;
  return row;
}

// a (a1 a2 (a2x)) b c
struct Fixture : ::testing::Test {
  // The drawing and click tests below depend on this tree having two columns and rows 10 units
  // high: two cells are drawn per visible row, and a y of 25 hits the third row.
  boost::intrusive_ptr<UI_MultiColumnTree> tree{new UI_MultiColumnTree(2, 10)};
  // Members are initialised in declaration order, so each parent is in the tree before its
  // children are appended. That gives top-level order a b c and a's children a1 a2.
  UI_MultiColumnTreeRowP a = Add(*tree, "a"), a1 = Add(*tree, "a1", a.get()), a2 = Add(*tree, "a2", a.get()),
                         a2x = Add(*tree, "a2x", a2.get()), b = Add(*tree, "b"), c = Add(*tree, "c");
};

}  // namespace

using TreeRows = Fixture;

TEST_F(TreeRows, IndexesCountsAndVisibility) {
  // With false only top-level rows are counted (a b c); with true every row at every depth is
  // counted.
  EXPECT_EQ(tree->CountRows(false), 3);
  EXPECT_EQ(tree->CountRows(true), 6);
  EXPECT_EQ(tree->GetRow(1), b.get());
  // GetRow indexes top-level rows only, so 3 is past c, -1 is refused, and both give null rather
  // than failing.
  EXPECT_EQ(tree->GetRow(3), nullptr);
  EXPECT_EQ(tree->GetRow(-1), nullptr);
  EXPECT_EQ(a->GetChildRowIndex(a2.get()), 1);
  EXPECT_EQ(a->GetChildRowIndex(b.get()), -1);
  EXPECT_EQ(Names(tree->GetVisibleRows()), "a b c");
  tree->OpenRow(a.get());
  tree->OpenRow(a2.get());
  EXPECT_EQ(Names(tree->GetVisibleRows()), "a a1 a2 a2x b c");
  // Closing a hides its whole subtree, but a2 stays in the opened set, as GetOpenedRows shows
  // below.
  tree->CloseRow(a.get());
  EXPECT_EQ(Names(tree->GetVisibleRows()), "a b c");
  EXPECT_EQ(Names(tree->GetOpenedRows()), "a2");
}

TEST_F(TreeRows, RowsOfAnotherTreeAreRefusedAndNothingIsRemoved) {
  boost::intrusive_ptr<UI_MultiColumnTree> other(new UI_MultiColumnTree(1, 18));
  // A row can belong to one tree at a time. Each refusal here returns -1: a row already in another
  // tree, a parent from another tree, and a position next to a foreign row.
  EXPECT_EQ(other->AppendRow(a, nullptr, false), -1);
  EXPECT_EQ(other->AppendRow(UI_MultiColumnTreeRowP(new NamedRow("x")), a.get(), false), -1);
  EXPECT_EQ(other->InsertRow(UI_MultiColumnTreeRowP(new NamedRow("x")), nullptr, b.get(), false, false), -1);
  // Removing, opening and selecting through the wrong tree must leave both trees as they were; the
  // checks below confirm it.
  other->RemoveRow(a.get(), true, false);
  other->OpenRow(a.get());
  other->SelectRows({a, b}, false, true, false);
  EXPECT_EQ(a->GetTree(), tree.get());
  EXPECT_FALSE(a->GetParentRow());
  EXPECT_EQ(tree->CountRows(true), 6);
  EXPECT_EQ(other->CountRows(true), 0);
  EXPECT_TRUE(other->GetSelectedRows().empty());
  EXPECT_FALSE(tree->IsRowOpen(a.get()));
}

TEST_F(TreeRows, ARemovedSubtreeForgetsItsTreeAndMayJoinAnother) {
  tree->OpenRow(a2.get());
  tree->SelectRows({a2x}, false, false, false);
  // Removing a2 with its subtree detaches the whole branch. Only the branch root loses its parent;
  // a2x keeps a2, so the branch stays whole and can be appended elsewhere in one step.
  tree->RemoveRow(a2.get(), true, false);
  EXPECT_EQ(a2->GetTree(), nullptr);
  EXPECT_EQ(a2->GetParentRow(), nullptr);
  EXPECT_EQ(a2x->GetTree(), nullptr);
  EXPECT_EQ(a2x->GetParentRow(), a2.get());
  // AllRows lists rows depth first, each parent before its children.
  EXPECT_EQ(Names(tree->AllRows()), "a a1 b c");
  // The selection of a row inside the removed branch is dropped along with it.
  EXPECT_TRUE(tree->GetSelectedRows().empty());
  // Removing again, or opening it, reaches nothing.
  tree->RemoveRow(a2.get(), true, false);
  tree->OpenRow(a2x.get());
  EXPECT_TRUE(tree->GetOpenedRows().empty());

  boost::intrusive_ptr<UI_MultiColumnTree> other(new UI_MultiColumnTree(1, 18));
  // Appending the branch root carries its children into the new tree, so the count is 2.
  EXPECT_EQ(other->AppendRow(a2, nullptr, false), 0);
  EXPECT_EQ(a2x->GetTree(), other.get());
  EXPECT_EQ(other->CountRows(true), 2);
}

TEST_F(TreeRows, RowsOutliveTheirTree) {
  // The rows report no tree once the test's reference to the tree is gone, while the parent links
  // between rows survive.
  tree.reset();
  EXPECT_EQ(a2x->GetTree(), nullptr);
  EXPECT_EQ(a2x->GetParentRow(), a2.get());
}

TEST_F(TreeRows, RowsOutliveTheirParentWithoutOne) {
  tree->RemoveRow(a.get(), true, false);
  // Here the removed row a loses its last counted reference. Parent links do not keep a parent
  // alive.
  a.reset();
  EXPECT_EQ(a1->GetParentRow(), nullptr) << "a row that dies lets its children go";
  EXPECT_EQ(a2x->GetParentRow(), a2.get());
  a2.reset();
  EXPECT_EQ(a2x->GetParentRow(), nullptr);
}

TEST_F(TreeRows, SelectRowsSelectsExactlyTheRowsGiven) {
  // Before multiple selection is switched on, only the first row given is selected.
  tree->SelectRows({a, b}, false, true, false);
  EXPECT_EQ(Names(tree->GetSelectedRows()), "a");
  tree->SetSupportMultipleSelections(true);
  tree->SelectRows({c, a1}, false, true, false);
  // Selected rows come back in tree order (a1 before c), not in the order given.
  EXPECT_EQ(Names(tree->GetSelectedRows()), "a1 c");
  EXPECT_EQ(tree->GetSelectionNotifications(), 2);
  tree->SelectRows({c, a1}, false, true, false);
  EXPECT_EQ(tree->GetSelectionNotifications(), 2) << "no change, no notification";
  // Clearing with false does not raise the notification count.
  tree->DeselectAllRows(false);
  EXPECT_TRUE(tree->GetSelectedRows().empty());
  EXPECT_EQ(tree->GetSelectionNotifications(), 2);
}

using TreeSorting = Fixture;

TEST_F(TreeSorting, SortsEveryLevelByThePredicate) {
  tree->SetRowSortingFunction([](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) { return NameOf(x) > NameOf(y); });
  tree->SortTree();
  // Each level is sorted on its own, so a's children come out a2 then a1, and a2x stays under a2.
  EXPECT_EQ(Names(tree->AllRows()), "c b a a2 a2x a1");
}

TEST_F(TreeSorting, HostilePredicatesEndAndLoseNoRow) {
  // Odd i go under a and even i go to top level, giving 20 and 20. With the fixture's 6 rows that
  // is 46.
  for (int i = 0; i < 40; ++i) Add(*tree, "n" + std::to_string(i), i % 2 ? a.get() : nullptr);
  // None of these is a strict weak ordering: always true, always false, a stateful predicate that
  // answers true on every third call, and equality. SortTree must still return and keep every row.
  const std::vector<std::function<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)>> predicates = {
      [](auto*, auto*) { return true; },
      [](auto*, auto*) { return false; },
      [n = 0](auto*, auto*) mutable { return (++n % 3) == 0; },
      [](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) { return x == y; },
  };
  for (const auto& predicate : predicates) {
    tree->SetRowSortingFunction(predicate);
    tree->SortTree();
    EXPECT_EQ(tree->CountRows(true), 46);
  }
}

TEST_F(TreeSorting, APredicateThatChangesTheTreeLeavesItConsistent) {
  int calls = 0;
  // calls is captured by reference, so only the very first comparison changes the tree. That call
  // removes b, removes a2 with a2x, and appends d, all while the sort is running.
  tree->SetRowSortingFunction([&](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) {
    if (++calls == 1) {
      tree->RemoveRow(b.get(), true, false);
      tree->RemoveRow(a2.get(), true, false);
      Add(*tree, "d");
    }
    return NameOf(x) < NameOf(y);
  });
  tree->SortTree();
  // The sort still finishes on the changed tree: d is placed by name, and no removed row comes
  // back.
  EXPECT_EQ(Names(tree->AllRows()), "a a1 c d");
  EXPECT_EQ(b->GetTree(), nullptr);
}

using TreeDragging = Fixture;

TEST_F(TreeDragging, DraggedRowsAreFoundByHandleInTheLiveTreeOnly) {
  // The encoded value names rows, and each tree resolves it against its own live rows. Rows come
  // back in the order encoded, and rows no longer in that tree are skipped.
  const zelcore::UTF16String value = UI_MultiColumnTree::MakeRowsDragData({c, a2x, b});
  EXPECT_EQ(Names(tree->GetRowsBeingDragged(value)), "c a2x b");
  tree->RemoveRow(a.get(), true, false);
  EXPECT_EQ(Names(tree->GetRowsBeingDragged(value)), "c b");
  boost::intrusive_ptr<UI_MultiColumnTree> other(new UI_MultiColumnTree(1, 18));
  EXPECT_TRUE(other->GetRowsBeingDragged(value).empty());
  // Malformed values give no rows: empty, empty fields, a non-numeric field, an overflowing number
  // and a negative number.
  for (const char16_t* junk : {u"", u",,", u"x1,2", u"99999999999999999999999", u"-1"})
    EXPECT_TRUE(tree->GetRowsBeingDragged(junk).empty());
}

TEST_F(TreeDragging, ADragStartAsksTheCallbackAndDragsTheSelectedRows) {
  tree->SetRowsDraggedDataType(u"rows");
  int asked = 0;
  // The callback refuses on its first call and agrees after that.
  tree->SetSelectedRowsBeingDraggedCallback([&](const ui::MouseEvent&) { return ++asked > 1; });
  // With dragging off the callback is not asked. Otherwise the next call would already return true
  // and the following expectation would fail.
  EXPECT_FALSE(zt::TreeDragStart(*tree, {5, 15})) << "row dragging is off";
  tree->SetAllowRowDragging(true);
  EXPECT_FALSE(zt::TreeDragStart(*tree, {5, 15}));
  EXPECT_TRUE(zt::TreeDragStart(*tree, {5, 15}));
  EXPECT_EQ(Names(tree->GetSelectedRows()), "b");
  ASSERT_FALSE(zt::Drags().empty());
  // The drag data is stored under the type set above, and it decodes back to the selected row.
  EXPECT_EQ(Names(tree->GetRowsBeingDragged(zt::Drags().back().data.values.at(u"rows"))), "b");
}

using TreeInput = Fixture;

TEST_F(TreeInput, ClicksHitRowsByHeightAndColumnsByWidth) {
  std::vector<std::string> seen;
  // Each label gets its own callback that logs the row, column and modifiers, so the order of
  // callbacks shows in one vector.
  const auto record = [&seen](const char* what) {
    return [&seen, what](UI_MultiColumnTreeRow* row, const ui::PointF&, ui::ModifierFlags mods, std::size_t column) {
      seen.push_back(std::string(what) + " " + NameOf(row) + " col " + std::to_string(column) + " mod " +
                     std::to_string(mods));
    };
  };
  tree->SetRowSingleClickDownCallback(record("down"));
  tree->SetRowSingleClickUpCallback(record("up"));
  tree->SetRowDoubleClickedCallback(record("double"));
  // With column 0 at 50 wide, x 60 falls in column 1; so does x 400.
  tree->SetColumnWidth(0, 50);
  // The third argument reaches the callbacks as the modifier flags. The press on c at y 25 logs
  // down and then up.
  EXPECT_TRUE(zt::TreeClick(*tree, {60, 25}, 2));
  // A fourth argument of 2 makes a double click: it logs double and then up, with no down.
  EXPECT_TRUE(zt::TreeClick(*tree, {400, 0}, 0, 2));
  // y 30 is past the last of the three visible rows, so nothing is hit, no callback runs and the
  // click is not handled.
  EXPECT_FALSE(zt::TreeClick(*tree, {10, 30}));
  EXPECT_EQ(seen, (std::vector<std::string>{"down c col 1 mod 2", "up c col 1 mod 2", "double a col 1 mod 0",
                                            "up a col 1 mod 0"}));
  EXPECT_EQ(Names(tree->GetLastNotifiedSelection()), "a");
  EXPECT_EQ(tree->GetCallbackInstallCount(), 3);
}

TEST_F(TreeInput, DrawingCallsTheCellCallbackPerVisibleCell) {
  tree->OpenRow(a.get());
  std::vector<std::string> cells;
  // The callback receives each cell's rectangle, from which its left and top are logged.
  tree->SetDrawCellOfRowCallback([&](limner::Limner&, UI_MultiColumnTreeRow* row, std::size_t column, const ui::RectF& r) {
    cells.push_back(NameOf(row) + ":" + std::to_string(column) + "@" + std::to_string(int(r.left)) + "," +
                    std::to_string(int(r.top)));
  });
  zt::LendableContext lent;
  zt::InjectDraw(*tree, lent.Context());
  // Opening a makes five rows visible (a a1 a2 b c). Two columns each give 10 cells.
  EXPECT_EQ(cells.size(), 10u);
  // Cells come row by row, so index 3 is a1's column 1. It sits at top 10 because a1 is the second
  // row, and at left 100 where column 1 begins.
  EXPECT_EQ(cells[3], "a1:1@100,10");
}

TEST_F(TreeInput, DropsReportTheValidFlagAndEffectLeft) {
  // Without a drop callback no drop is accepted.
  EXPECT_FALSE(zt::DropOnTree(*tree, {}).accepted) << "no callback";
  // A null data pointer gets only the leave action accepted. Otherwise the callback overwrites the
  // valid flag and the effect, and accepts on the text alone.
  tree->SetDropSupportCallback([](int action, controls::UI_MultiColumnTreeDropData* data) {
    if (data == nullptr) return action == controls::kDropAction_DragLeave;
    data->isDropValid = false;
    if (data->dropEffect) *data->dropEffect = 8;
    return data->data->GetAsText() == u"yes";
  });
  zt::TreeDrop drop;
  drop.action = controls::kDropAction_DragLeave;
  EXPECT_TRUE(zt::DropOnTree(*tree, drop).accepted);
  zelui::datatransfer::DataSet data;
  data.values[zelui::datatransfer::kUnicodeTextDataType] = u"yes";
  drop.data = data;
  drop.dropEffect = 1;
  // The result carries the flag and effect as the callback left them, so 8 replaces the 1 that was
  // passed in.
  const zt::TreeDropResult result = zt::DropOnTree(*tree, drop);
  EXPECT_TRUE(result.accepted);
  EXPECT_FALSE(result.isDropValid);
  EXPECT_EQ(result.dropEffect, 8);
}
