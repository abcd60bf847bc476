// "Zel.MultiColumnTree" and "Zel.UI_MultiColumnTreeRow": the tree's own methods (after the
// sub-view methods) and the row methods, as method rows (MethodRows.h). Argument 1 of a tree
// method is the wrapper ("Bad user data" for any other value), whose node is converted to a tree
// before the arguments are read; a released tree gives no values (BindZelOperation: false) and
// reads no arguments. Rows are row userdata (an argument error for any other userdata); a row
// userdata holding no row makes a row method give no values. Columns are 1-based here and 0-based
// in the framework; row indexes pass through as the framework has them. Every method holds its
// tree, or its row, and the rows it is given until it returns: opening, closing, sorting and
// selecting run Lua callbacks, and converting text or pushing a value allocates, which may run a
// finaliser of the script's; either may let them go. A method reading a table (a colour) or text
// finds its tree or row again once it is read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zelcore/Strings.h"
#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Text.h"
#include "zellua/binding/Userdata.h"
#include "zellua/datatransfer/OSReceiveData.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaMultiColumnTree.h"
#include "zellua/ui/MethodRows.h"
#include "zelui/datatransfer/DataTransfer.h"
#include "zelui/limner/Limner.h"

namespace zellua::ui {

using zelui::controls::UI_MultiColumnTree;
using zelui::controls::UI_MultiColumnTreeRow;
using zelui::controls::UI_MultiColumnTreeRowList;
using zelui::controls::UI_MultiColumnTreeRowP;

namespace {

using namespace rows;

// The tree's own methods convert their node first, and a released tree gives nothing before its
// arguments are read.
using Tree = Control<LuaMultiColumnTree, kReleasedFirst>;

// The row of the row userdata at the index; null for one holding no row.
LuaMultiColumnTreeRow* RowArgument(lua_State* L, int index) {
  return binding::CheckUserdata<LuaMultiColumnTreeRowWrapper>(L, index, kMultiColumnTreeRowType)->row.get();
}

// The row of the row userdata at the index, held; empty for one holding no row.
LuaMultiColumnTreeRowP HeldRowArgument(lua_State* L, int index) {
  return binding::CheckUserdata<LuaMultiColumnTreeRowWrapper>(L, index, kMultiColumnTreeRowType)->row;
}

// A row userdata (an argument error for any other value), its row held while the method runs;
// empty for one holding no row.
struct Row : SlotOf<RowArgument> {
  static LuaMultiColumnTreeRowP Convert(Raw raw) { return HeldRowArgument(raw.L, raw.index); }
};

// A row userdata, or any value that is no userdata for none.
struct OptionalRow {
  using Raw = std::optional<Slot>;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return std::nullopt;
    return Row::Check(L, index);
  }
  static LuaMultiColumnTreeRowP Convert(const Raw& raw) {
    return raw ? Row::Convert(*raw) : LuaMultiColumnTreeRowP();
  }
};

// A 1-based column as the framework's 0-based one; none below 1 (or NaN).
struct Column {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return luaL_checknumber(L, index); }
  static std::optional<std::size_t> Convert(Raw raw) {
    if (!(raw >= 1)) return std::nullopt;
    return binding::ClampToInteger<std::size_t>(raw) - 1;
  }
};

// The received data of a received-data proxy; null once out of scope.
struct ReceivedData {
  using Raw = zelui::datatransfer::OS_ReceiveDataBase*;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return datatransfer::zellua_checkOSReceiveData(L, index)->data; }
  static Raw Convert(Raw raw) { return raw; }
};

int PushRowOrNothing(lua_State* L, UI_MultiColumnTreeRow* row) {
  if (row == nullptr) return 0;
  PushMultiColumnTreeRow(L, row);
  return 1;
}

// Calls on a row of the tree; the row is held while they run.
template <void (UI_MultiColumnTree::*Call)(UI_MultiColumnTreeRow*)>
int OnRow(lua_State*, LuaMultiColumnTree& tree, const LuaMultiColumnTreeRowP& row) {
  (tree.*Call)(row.get());
  return 0;
}

template <UI_MultiColumnTreeRowList (UI_MultiColumnTree::*Get)() const>
int GetRows(lua_State* L, LuaMultiColumnTree& tree) {
  return PushMultiColumnTreeRows(L, (tree.*Get)());
}

template <bool (UI_MultiColumnTree::*Test)(const UI_MultiColumnTreeRow*) const>
int RowTest(lua_State* L, LuaMultiColumnTree& tree, const LuaMultiColumnTreeRowP& row) {
  return Bool::Push(L, (tree.*Test)(row.get()));
}

// Tree methods.

// BindZelOperation(name, function): false, before the arguments are read, for a collected
// wrapper; false for a released tree. A name without "mct" goes to the node binder, whatever
// node the wrapper holds.
int BindZelOperation(lua_State* L, UI_Node& node, const std::string& name, binding::LuaRef function) {
  const bool bound = name.compare(0, 3, "mct") != 0
                         ? BindZELOperation(L, &node, name, std::move(function)) != 0
                         : ConvertNode<LuaMultiColumnTree>(&node)->BindZELOperation(L, name, std::move(function));
  return Bool::Push(L, bound);
}

// Creates a row with the id (empty when the call stops before it) and puts it in the tree; the
// row, or nothing when the tree refused it.
template <typename Place>
int CreateRow(lua_State* L, const std::optional<std::string>& id, Place&& place) {
  const LuaMultiColumnTreeRowP row(new LuaMultiColumnTreeRow(id.value_or(std::string())));
  if (place(row) < 0) return 0;
  PushMultiColumnTreeRow(L, row.get());
  return 1;
}

int CreateAndAppendRow(lua_State* L, LuaMultiColumnTree& tree, const LuaMultiColumnTreeRowP& parent, bool flag,
                       const std::optional<std::string>& id) {
  return CreateRow(L, id, [&](const LuaMultiColumnTreeRowP& row) { return tree.AppendLuaRow(row, parent.get(), flag); });
}

int CreateAndInsertRow(lua_State* L, LuaMultiColumnTree& tree, const LuaMultiColumnTreeRowP& first,
                       const LuaMultiColumnTreeRowP& second, bool flag, const std::optional<std::string>& id) {
  return CreateRow(L, id, [&](const LuaMultiColumnTreeRowP& row) {
    return tree.InsertLuaRow(row, first.get(), second.get(), flag);
  });
}

int RemoveRow(lua_State*, LuaMultiColumnTree& tree, const LuaMultiColumnTreeRowP& row, bool first, bool second) {
  tree.RemoveLuaRow(row.get(), first, second);
  return 0;
}

// Scrolling may change which rows are visible, and so run the visibility callback.
int ScrollRowIntoView(lua_State*, LuaMultiColumnTree& tree, const LuaMultiColumnTreeRowP& row, bool flag) {
  tree.ScrollRowIntoView(row.get(), flag, 0);
  return 0;
}

int LayoutAfterAppendRow(lua_State*, LuaMultiColumnTree& tree) {
  tree.LayoutAfterAppendRow(UI_MultiColumnTreeRowP());
  return 0;
}

int LayoutAfterInsertRow(lua_State*, LuaMultiColumnTree& tree) {
  tree.LayoutAfterInsertRow(UI_MultiColumnTreeRowP(), false);
  return 0;
}

int Init(lua_State*, LuaMultiColumnTree& tree, std::optional<std::uint32_t> flags) {
  tree.Init(flags.value_or(0));
  return 0;
}

// SelectRows(rows, flag3, flag4): each element is tested as a row at position 5, so the call
// carries all four arguments (nil flags are fine); arguments past the flags are dropped, so that
// position 5 is always the element. Every element is tested before any is taken.
struct RowArray {
  using Raw = Slot;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    if (lua_gettop(L) > 4) lua_settop(L, 4);
    const int count = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, i);
      RowArgument(L, 5);
      lua_settop(L, 4);
    }
    return {L, index};
  }
  // The list holds the rows while the selection callback runs.
  static UI_MultiColumnTreeRowList Convert(Raw raw) {
    UI_MultiColumnTreeRowList rows;
    const int count = static_cast<int>(lua_objlen(raw.L, raw.index));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(raw.L, raw.index, i);
      rows.emplace_back(static_cast<LuaMultiColumnTreeRowWrapper*>(lua_touserdata(raw.L, 5))->row);
      lua_settop(raw.L, 4);
    }
    return rows;
  }
};

int SelectRows(lua_State*, LuaMultiColumnTree& tree, const UI_MultiColumnTreeRowList& rows, bool flag3, bool flag4) {
  if (rows.empty()) {
    tree.DeselectAllRows(flag4);
  } else {
    tree.SelectRows(rows, flag3, flag4, true);
  }
  return 0;
}

int GetRow(lua_State* L, LuaMultiColumnTree& tree, std::ptrdiff_t index) {
  return PushRowOrNothing(L, tree.GetRow(index));
}

int GetRowById(lua_State* L, LuaMultiColumnTree& tree, const std::string& id) {
  return PushRowOrNothing(L, tree.FindRowById(id));
}

// SetNumberOfColumns(count): nothing for a negative count (or NaN).
int SetNumberOfColumns(lua_State*, LuaMultiColumnTree& tree, double count) {
  if (count >= 0) tree.SetNumberOfColumns(binding::ClampToInteger<std::size_t>(count));
  return 0;
}

int SetResizableColumn(lua_State*, LuaMultiColumnTree& tree, std::optional<std::size_t> column) {
  if (column) tree.SetAutoResizableColumns({*column});
  return 0;
}

// SetResizableColumns(columns): each element is read at position 3, so the call carries the tree
// and the array only; every element is checked before any is taken, and those below 1 are
// skipped.
struct ColumnArray {
  using Raw = Slot;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    const int count = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, index, i);
      luaL_checknumber(L, 3);
      lua_pop(L, 1);
    }
    return {L, index};
  }
  static std::vector<std::size_t> Convert(Raw raw) {
    std::vector<std::size_t> columns;
    const int count = static_cast<int>(lua_objlen(raw.L, raw.index));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(raw.L, raw.index, i);
      if (const std::optional<std::size_t> column = Column::Convert(lua_tonumber(raw.L, 3))) columns.push_back(*column);
      lua_pop(raw.L, 1);
    }
    return columns;
  }
};

int SetColumnWidth(lua_State*, LuaMultiColumnTree& tree, std::optional<std::size_t> column, float width) {
  if (column) tree.SetColumnWidth(*column, width);
  return 0;
}

int GetColumnWidth(lua_State* L, LuaMultiColumnTree& tree, std::optional<std::size_t> column) {
  return column ? Number::Push(L, tree.GetColumnWidth(*column)) : 0;
}

int SetDrawSpinnerBeforeColumn(lua_State*, LuaMultiColumnTree& tree, std::optional<std::size_t> column) {
  if (column) tree.SetDrawSpinnerBeforeColumn(*column);
  return 0;
}

// DrawCellString(context, rect, text, colour, [size], [inset], [font], [text2]); a context out of
// scope draws nothing.
int DrawCellString(lua_State*, LuaMultiColumnTree&, const limner::HeldContext& context, const zelcore::RectF32& rect,
                   const zelcore::UTF16String& text, const zelcore::ColorRGBA& color, std::optional<float> size,
                   std::optional<float> inset, const std::optional<zelcore::UTF16String>& font,
                   const std::optional<zelcore::UTF16String>& second) {
  if (!context) return 0;
  UI_MultiColumnTree::DrawCellString(context.get(), rect, text, color,
                                     size.value_or(UI_MultiColumnTree::GetCellTextFontSize()),
                                     inset.value_or(UI_MultiColumnTree::GetCellTextLeftInset()),
                                     font ? *font : UI_MultiColumnTree::GetFontName(0),
                                     second ? *second : zelcore::UTF16String(), 0, 2);
  return 0;
}

// MeasureStringWidth(context, text, [size], [font]); a context out of scope measures nothing.
int MeasureStringWidth(lua_State* L, LuaMultiColumnTree&, const limner::HeldContext& context,
                       const zelcore::UTF16String& text, std::optional<float> size,
                       const std::optional<zelcore::UTF16String>& font) {
  if (!context || context->GetSupplier() == nullptr) return 0;
  const ::limner::FontP measured = context->GetSupplier()->CreateFont(
      font ? *font : UI_MultiColumnTree::GetFontName(0), size.value_or(UI_MultiColumnTree::GetCellTextFontSize()));
  return Number::Push(L, measured->MeasureStringWidth(text));
}

// The received data must still be in scope.
int GetRowsBeingDragged(lua_State* L, LuaMultiColumnTree& tree, zelui::datatransfer::OS_ReceiveDataBase* data) {
  if (data == nullptr) ZELLUA_FAIL("0 && \"out of scope OS_ReceiveData\"", 0);
  return PushMultiColumnTreeRows(L, tree.GetRowsBeingDragged(data->GetAsString(tree.GetRowsDraggedDataType())));
}

int HasRowDragDataFlavor(lua_State* L, LuaMultiColumnTree& tree, zelui::datatransfer::OS_ReceiveDataBase* data) {
  const bool available = data != nullptr && data->DataAvailable(tree.GetRowsDraggedDataType());
  lua_pushboolean(L, available);
  if (data == nullptr) ZELLUA_FAIL("0 && \"out of scope OS_ReceiveData\"", 1);
  return 1;
}

// SetRowHasCustomChild(row, flag [, height]): nothing, and no other argument read, when argument
// 2 is no userdata.
struct CustomChild {
  struct Raw {
    Slot row;
    bool flag;
    lua_Number height;
  };
  static constexpr bool kMayRunLua = false;
  static std::optional<Raw> Check(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return std::nullopt;
    const Slot row = Row::Check(L, index);
    const bool flag = lua_toboolean(L, index + 1) != 0;
    return Raw{row, flag, luaL_optnumber(L, index + 2, 0.0)};
  }
};

struct OptionalCustomChild {
  using Raw = std::optional<CustomChild::Raw>;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return CustomChild::Check(L, index); }
  static const Raw& Convert(const Raw& raw) { return raw; }
};

int SetRowHasCustomChild(lua_State*, LuaMultiColumnTree& tree, const std::optional<CustomChild::Raw>& child) {
  if (!child) return 0;
  const LuaMultiColumnTreeRowP row = Row::Convert(child->row);
  tree.SetRowHasCustomChild(row.get(), child->flag, static_cast<float>(child->height));
  return 0;
}

// Row methods: a row userdata holding no row gives nothing before its arguments are read.

// __gc lets go of the row; the type has no __tostring.
void ReleaseRow(void* block) { static_cast<LuaMultiColumnTreeRowWrapper*>(block)->row.reset(); }
const binding::ObjectLifetime kRowLifetime{nullptr, ReleaseRow};

// The row userdata at argument 1.
struct TreeRow {
  using Object = LuaMultiColumnTreeRow;
  using Found = LuaMultiColumnTreeRow*;
  static constexpr bool kStopsWhenReleased = true;
  static Found Find(lua_State* L) { return RowArgument(L, 1); }
  static bool Live(Found row) { return row != nullptr; }
  static LuaMultiColumnTreeRowP Take(lua_State* L, Found row, bool ranLua) {
    return ranLua ? HeldRowArgument(L, 1) : LuaMultiColumnTreeRowP(row);
  }
  static int Released(lua_State*) { return 0; }
};

int RowGetCellView(lua_State* L, LuaMultiColumnTreeRow& row, std::optional<std::size_t> column) {
  return column ? PushNodeOrNothing(L, row.GetCellView(*column)) : 0;
}

int RowGetChildRowIndex(lua_State* L, LuaMultiColumnTreeRow& row, const LuaMultiColumnTreeRowP& child) {
  return IntegerResult::Push(L, row.GetChildRowIndex(child.get()));
}

int RowGetChildRow(lua_State* L, LuaMultiColumnTreeRow& row, std::ptrdiff_t index) {
  return PushRowOrNothing(L, row.GetChildRow(index));
}

int RowGetParentRow(lua_State* L, LuaMultiColumnTreeRow& row) { return PushRowOrNothing(L, row.GetParentRow()); }

const luaL_Reg kRowMethods[] = {
    {"GetCellView", Method<TreeRow, RowGetCellView, Column>},
    {"SetID", SetOn<TreeRow, &LuaMultiColumnTreeRow::SetID, Name>},
    {"GetID", GetOn<TreeRow, &LuaMultiColumnTreeRow::GetID, NameResult>},
    {"SetCanHaveChildren", SetOn<TreeRow, &LuaMultiColumnTreeRow::SetCanHaveChildren, Flag>},
    {"CountChildRows", GetOn<TreeRow, &LuaMultiColumnTreeRow::CountChildRows, IntegerResult>},
    {"GetChildRowIndex", Method<TreeRow, RowGetChildRowIndex, Row>},
    {"GetChildRow", Method<TreeRow, RowGetChildRow, Integer<std::ptrdiff_t>>},
    {"GetParentRow", Method<TreeRow, RowGetParentRow>},
    {"HasChild", GetOn<TreeRow, &LuaMultiColumnTreeRow::HasChild, Bool>},
    {"SetCustomBackgroundColor", SetOn<TreeRow, &LuaMultiColumnTreeRow::SetBackgroundColor, Colour>},
    {"HasCustomChild", GetOn<TreeRow, &LuaMultiColumnTreeRow::HasCustomChild, Bool>},
    {"GetCustomChild", GetOn<TreeRow, &LuaMultiColumnTreeRow::GetCustomChild, NodeResult>},
    {nullptr, nullptr}};

// The operation names published as fields; "mctRowContextMenu" is bound the same way but not
// published.
const char* const kOperationFields[] = {"mctDrawCell",
                                        "mctRowVisibilityChanged",
                                        "mctRowDisclosureChanged",
                                        "mctSelectionChanged",
                                        "mctSelectedRowsBeingDragged",
                                        "mctDropSupport",
                                        "mctRowSingleClickDown",
                                        "mctRowSingleClickUp",
                                        "mctRowDoubleClick"};

const binding::IntConstant kDropActions[] = {{"kDropAction_DragEnter", zelui::controls::kDropAction_DragEnter},
                                             {"kDropAction_DragOver", zelui::controls::kDropAction_DragOver},
                                             {"kDropAction_DragLeave", zelui::controls::kDropAction_DragLeave},
                                             {"kDropAction_Drop", zelui::controls::kDropAction_Drop}};

}  // namespace

const luaL_Reg LuaMultiColumnTreeWrapper::methods[] = {
    {"BindZelOperation", Method<Control<UI_Node, kCollectedFirst, False>, BindZelOperation, Name, Function>},
    {"CreateAndAppendRow", Method<Tree, CreateAndAppendRow, OptionalRow, Flag, IfGiven<Name>>},
    {"CreateAndInsertRow", Method<Tree, CreateAndInsertRow, OptionalRow, OptionalRow, Flag, IfGiven<Name>>},
    {"RemoveAllRows", SetOn<Tree, &LuaMultiColumnTree::RemoveAllLuaRows, Flag>},
    {"RemoveRow", Method<Tree, RemoveRow, Row, FlagTrue, Flag>},
    {"ScrollRowIntoView", Method<Tree, ScrollRowIntoView, Row, Flag>},
    {"LayoutAfterAppendRow", Method<Tree, LayoutAfterAppendRow>},
    {"LayoutAfterInsertRow", Method<Tree, LayoutAfterInsertRow>},
    {"LayoutAfterRemoveRow", SetOn<Tree, &UI_MultiColumnTree::LayoutAfterRemoveRow>},
    {"Init", Method<Tree, Init, Optional<Flags>>},
    {"SetSupportMultipleSelections", SetOn<Tree, &UI_MultiColumnTree::SetSupportMultipleSelections, Flag>},
    {"SelectRows", Method<Tree, SelectRows, RowArray, Flag, Flag>},
    {"CountRows", GetOn<Tree, &UI_MultiColumnTree::CountRows, Number, Flag>},
    {"GetRow", Method<Tree, GetRow, Integer<std::ptrdiff_t>>},
    {"GetRowById", Method<Tree, GetRowById, Name>},
    {"SetNumberOfColumns", Method<Tree, SetNumberOfColumns, Double>},
    {"SetRowHeight", SetOn<Tree, &UI_MultiColumnTree::SetRowHeight, Float>},
    {"SetResizableColumn", Method<Tree, SetResizableColumn, Column>},
    {"SetResizableColumns", SetOn<Tree, &UI_MultiColumnTree::SetAutoResizableColumns, ColumnArray>},
    {"GetRowHeight", GetOn<Tree, &UI_MultiColumnTree::GetRowHeight, Number>},
    {"SetColumnWidth", Method<Tree, SetColumnWidth, Column, Float>},
    {"GetColumnWidth", Method<Tree, GetColumnWidth, Column>},
    {"IsRowOpen", Method<Tree, RowTest<&UI_MultiColumnTree::IsRowOpen>, Row>},
    {"IsRowVisible", Method<Tree, RowTest<&UI_MultiColumnTree::IsRowVisible>, Row>},
    {"GetSelectedRows", Method<Tree, GetRows<&UI_MultiColumnTree::GetSelectedRows>>},
    {"GetOpenedRows", Method<Tree, GetRows<&UI_MultiColumnTree::GetOpenedRows>>},
    {"GetVisibleRows", Method<Tree, GetRows<&UI_MultiColumnTree::GetVisibleRows>>},
    {"OpenRow", Method<Tree, OnRow<&UI_MultiColumnTree::OpenRow>, Row>},
    {"CloseRow", Method<Tree, OnRow<&UI_MultiColumnTree::CloseRow>, Row>},
    {"CloseAllTopLevelRows", SetOn<Tree, &UI_MultiColumnTree::CloseAllTopLevelRows>},
    {"OpenAllTopLevelRows", SetOn<Tree, &UI_MultiColumnTree::OpenAllTopLevelRows>},
    {"SetDrawSpinnerBeforeColumn", Method<Tree, SetDrawSpinnerBeforeColumn, Column>},
    {"GetOpenedRowsFirstColumnMinWidth", GetOn<Tree, &UI_MultiColumnTree::GetOpenedRowsFirstColumnMinWidth, Number>},
    {"DrawCellString", Method<Tree, DrawCellString, Context, Rect, Text, Colour, IfGiven<Float>, IfGiven<Float>,
                              IfGiven<Text>, IfGiven<Text>>},
    {"SetShowBorder", SetOn<Tree, &UI_MultiColumnTree::SetShowBorder, Flag>},
    {"SetDrawGridLines", SetOn<Tree, &UI_MultiColumnTree::SetDrawGridLines, Flag, Flag>},
    {"SetAllowChildren", SetOn<Tree, &UI_MultiColumnTree::SetAllowChildren, Flag>},
    {"SetGridLineColors", SetOn<Tree, &UI_MultiColumnTree::SetGridLineColors, Colour, Colour>},
    {"SetCustomBackgroundColor", SetOn<Tree, &LuaMultiColumnTree::SetCustomBackgroundColor, Colour>},
    {"ClearCustomBackgroundColor", SetOn<Tree, &LuaMultiColumnTree::ClearCustomBackgroundColor>},
    {"GetScrollView", GetOn<Tree, &UI_MultiColumnTree::GetScrollView, NodeResult>},
    {"MeasureStringWidth", Method<Tree, MeasureStringWidth, Context, Text, IfGiven<Float>, IfGiven<Text>>},
    {"SetSupportDragOverRow", SetOn<Tree, &UI_MultiColumnTree::SetSupportDragOverRow, Flag>},
    {"ShowDragFeedback", SetOn<Tree, &UI_MultiColumnTree::ShowDragFeedback, Flag>},
    {"SetAllowRowDragging", SetOn<Tree, &UI_MultiColumnTree::SetAllowRowDragging, Flag>},
    {"SetRowsDraggedDataType", SetOn<Tree, &UI_MultiColumnTree::SetRowsDraggedDataType, Text>},
    {"SetAllowDropOverRows", SetOn<Tree, &UI_MultiColumnTree::SetAllowDropOverRows, Flag>},
    {"GetRowsBeingDragged", Method<Tree, GetRowsBeingDragged, ReceivedData>},
    {"HasRowDragDataFlavor", Method<Tree, HasRowDragDataFlavor, ReceivedData>},
    {"SetRowSortingFunction", SetOn<Tree, &LuaMultiColumnTree::SetLuaRowSortingFunction, Function>},
    {"SortTree", SetOn<Tree, &UI_MultiColumnTree::SortTree>},
    {"SetCustomSelectionColor",
     SetOn<Tree, &LuaMultiColumnTree::SetCustomSelectionColor, Integer<zelui::controls::UI_Color>>},
    {"ClearCustomSelectionColor", SetOn<Tree, &LuaMultiColumnTree::ClearCustomSelectionColor>},
    {"SetRowHasCustomChild", Method<Tree, SetRowHasCustomChild, OptionalCustomChild>},
    {nullptr, nullptr}};

ZELLUA_DEFINE_CONTROL_WRAPPER(LuaMultiColumnTreeWrapper, kMultiColumnTreeMetaTableName, LuaUI_SubViewWrapper)

void RegisterMultiColumnTreeMetatables(lua_State* L) {
  luaL_checkstack(L, 3, kControlsStackMessage);
  binding::OpenMetatable(L, kMultiColumnTreeMetaTableName, LuaMultiColumnTreeWrapper::Methods());
  binding::PushMetatable(L, kMultiColumnTreeMetaTableName);
  for (const char* name : kOperationFields) {
    lua_pushstring(L, name);
    lua_setfield(L, -2, name);
  }
  for (const binding::IntConstant& action : kDropActions) {
    lua_pushinteger(L, action.value);
    lua_setfield(L, -2, action.name);
  }
  lua_pop(L, 1);

  luaL_checkstack(L, 2, "Cannot grow stack for object metatable");
  binding::OpenMetatable(L, kMultiColumnTreeRowType, {kRowMethods}, &kRowLifetime);
}

}  // namespace zellua::ui
