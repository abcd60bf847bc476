// A multi-column tree that outlives its Lua state: every callback then does what it does unbound,
// and the predicate sorts nothing. The hooks kept in the tree's own map.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "LuaStateFixture.h"
#include "zelcore/testing.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/ui/LuaMultiColumnTree.h"
#include "zelui/testing.h"

namespace {

namespace controls = zelui::controls;
namespace zt = zelui::testing;
using zellua::ui::LuaMultiColumnTree;

// The chunk creates a tree with rows 'b' then 'a', binds one function to five tree operations, and
// sets a sorting predicate. The bound function and the predicate both add one to the global
// `calls`. The global factory functions return plain tables.
struct TreeBinding : LuaStateFixture {
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    luaopen_zellua_zelcontrols(L);
    // The stack is cleared of whatever opening the library left, so the tests start from an empty
    // stack.
    lua_settop(L, 0);
    ASSERT_EQ(Run("function zellua_CreateNewZELUIMouseEvent() return {} end\n"
                  "function zellua_CreateNewPointF32(x, y) return { x = x, y = y } end\n"
                  "calls = 0\n"
                  "tree = zelcontrols.NewMultiColumnTree()\n"
                  "tree:SetAllowRowDragging(true)\n"
                  "b = tree:CreateAndAppendRow(nil, false, 'b')\n"
                  "a = tree:CreateAndAppendRow(nil, false, 'a')\n"
                  "local function yes() calls = calls + 1 return true end\n"
                  "for _, op in ipairs({ 'mctSelectedRowsBeingDragged', 'mctRowContextMenu', 'mctDropSupport',\n"
                  "  'mctSelectionChanged', 'mctRowSingleClickDown' }) do tree:BindZelOperation(op, yes) end\n"
                  "tree:SetRowSortingFunction(function(x, y) calls = calls + 1 return x:GetID() < y:GetID() end)"),
              "ok");
    lua_getglobal(L, "tree");
    // `dynamic_cast` gives null for any other node type, which the assert then catches. The
    // intrusive pointer keeps the tree alive after the state is closed.
    tree.reset(dynamic_cast<LuaMultiColumnTree*>(zellua::ui::GetControlNode(L, -1)));
    lua_pop(L, 1);
    ASSERT_TRUE(tree);
  }

  int Calls() {
    lua_getglobal(L, "calls");
    const int calls = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return calls;
  }

  // The state is marked closed before `lua_close`, and `L` is nulled so that nothing later uses
  // the freed state.
  void Close() {
    zellua::binding::MarkStateClosed(L);
    lua_close(L);
    L = nullptr;
  }

  boost::intrusive_ptr<LuaMultiColumnTree> tree;
};

}  // namespace

// Sorting by ID moves 'a', appended second, to row 0. The script answered the context menu, so the
// framework shows none of its own.
TEST_F(TreeBinding, BoundFunctionsAnswerWhileTheStateIsOpen) {
  EXPECT_TRUE(zt::TreeDragStart(*tree, {5, 5}));
  EXPECT_TRUE(zt::TreeContextMenu(*tree, {5, 5}));
  zt::TreeDrop drop;
  EXPECT_TRUE(zt::DropOnTree(*tree, drop).accepted);
  tree->SortTree();
  EXPECT_EQ(static_cast<zellua::ui::LuaMultiColumnTreeRow*>(tree->GetRow(0))->GetID(), "a");
  EXPECT_GE(Calls(), 5);
  EXPECT_EQ(tree->GetFrameworkContextMenus(), 0);
}

// After the close, a drop is valid but not accepted and keeps the effect it was given. The click
// at (5, 23) reaches the framework's selection handling, and sorting keeps both rows. The tree
// still reports a state pointer for `mctDropSupport`. Resetting the tree with `L` null destroys it
// with no state around.
TEST_F(TreeBinding, AfterTheStateClosedEveryCallbackGivesTheUnboundDefault) {
  Close();
  EXPECT_FALSE(zt::TreeDragStart(*tree, {5, 5})) << "dragging refused as unbound";
  EXPECT_FALSE(zt::TreeContextMenu(*tree, {5, 5}));
  EXPECT_EQ(tree->GetFrameworkContextMenus(), 1) << "the framework's own answer";
  zelui::datatransfer::DataSet data;
  zt::TreeDrop drop;
  drop.data = data;
  drop.dropEffect = 1;
  const zt::TreeDropResult result = zt::DropOnTree(*tree, drop);
  EXPECT_FALSE(result.accepted);
  EXPECT_TRUE(result.isDropValid);
  EXPECT_EQ(result.dropEffect, 1);
  EXPECT_TRUE(zt::TreeClick(*tree, {5, 23}));
  EXPECT_EQ(tree->GetSelectionNotifications(), 2) << "passed on to the framework";
  tree->SortTree();
  EXPECT_EQ(tree->CountRows(false), 2);
  EXPECT_EQ(tree->GetZELBoundLuaState("mctDropSupport") != nullptr, true);
  tree.reset();
}

// Functions kept in the tree's own map under the node hook names (which the Lua method hands to
// the node binder instead) run before the framework's handling, each inside a protected call that
// names the hook and the tree when it fails; the framework's handling runs after a failure too,
// and the Lua stack is left as it was.
TEST_F(TreeBinding, OwnNodeHooksRunFirstAndReportTheirFailures) {
  // The node ID "own" is the object name each failure report must carry.
  tree->UI_SetNodeID("own");
  ASSERT_EQ(Run("function zellua_CreateNewRectF32(l, t, w, h) return { left = l, top = t, width = w, height = h } end\n"
                "hooks = ''\n"
                "function hook(name)\n"
                "  return function(...) hooks = hooks .. name .. ':' .. select('#', ...) .. ' ' error('own ' .. name) end\n"
                "end"),
            "ok");
  // Each hook records its name and argument count, then raises "own <name>". The call is qualified
  // with `LuaBindableNode` so the functions go into the node's own map.
  for (const char* name : {"uiDraw", "uiMouseEvent", "uiSizeChanged"}) {
    lua_getglobal(L, "hook");
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    tree->zellua::ui::LuaBindableNode::BindZELOperation(L, name, zellua::binding::LuaRef(L, -1));
    lua_pop(L, 1);
  }
  // The top is saved so the test can show that the three failing hooks leave the stack as it was.
  const int top = lua_gettop(L);
  {
    // The lent context lives only for the injected draw.
    zt::LendableContext lent;
    zt::InjectDraw(*tree, lent.Context());
  }
  EXPECT_TRUE(zt::TreeClick(*tree, {5, 5}));
  tree->UI_SetLocalRectF({0, 0, 50, 60});
  EXPECT_EQ(lua_gettop(L), top);
  lua_getglobal(L, "hooks");
  // Every hook received one argument. The single click at (5, 5) ran `uiMouseEvent` twice, and the
  // resize ran `uiSizeChanged`.
  EXPECT_STREQ(lua_tostring(L, -1), "uiDraw:1 uiMouseEvent:1 uiMouseEvent:1 uiSizeChanged:1 ");
  lua_pop(L, 1);
  // Row 'b', appended first, sits at (5, 5). It is selected even though the mouse hook raised both
  // times.
  ASSERT_EQ(tree->GetSelectedRows().size(), 1u) << "the framework handled the click";
  EXPECT_EQ(static_cast<zellua::ui::LuaMultiColumnTreeRow*>(tree->GetSelectedRows()[0].get())->GetID(), "b");
  // Each hook's failure must appear exactly once, starting with its hook name and the tree's ID.
  for (const char* name : {"uiDraw", "uiMouseEvent", "uiSizeChanged"}) {
    const std::string head = std::string("Lua error in the ") + name + " hook of LuaMultiColumnTree \"own\": ";
    int reports = 0;
    for (const std::string& line : zelcore::testing::TraceLog())
      if (line.rfind(head, 0) == 0 && line.find(std::string("own ") + name) != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1) << name;
  }
}

// Only the exact class name makes a tree; a longer name or an empty one gives null. A made tree
// starts with a row height of 18.
TEST(TreeNodeFactory, MakesATreeForItsClassNameOnly) {
  const zelui::ui::UI_NodeP tree = zellua::ui::MultiColumnTreeNodeFactory(u"LuaMultiColumnTree");
  ASSERT_TRUE(tree);
  EXPECT_NE(dynamic_cast<LuaMultiColumnTree*>(tree.get()), nullptr);
  EXPECT_EQ(static_cast<LuaMultiColumnTree*>(tree.get())->GetRowHeight(), 18);
  EXPECT_FALSE(zellua::ui::MultiColumnTreeNodeFactory(u"LuaMultiColumnTreeX"));
  EXPECT_FALSE(zellua::ui::MultiColumnTreeNodeFactory(u""));
}
