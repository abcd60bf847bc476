// The tree node behind "Zel.MultiColumnTree": its bound functions and the framework callbacks
// that call them.
#include <optional>
#include <string>

#include "zellua/binding/Numbers.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/binding/Userdata.h"
#include "zellua/datatransfer/OSReceiveData.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaEvents.h"
#include "zellua/ui/LuaMultiColumnTree.h"
#include "zelui/limner/Limner.h"

namespace zellua::ui {

using zelui::controls::UI_MultiColumnTree;
using zelui::controls::UI_MultiColumnTreeDropData;
using zelui::controls::UI_MultiColumnTreeRow;
using zelui::controls::UI_MultiColumnTreeRowList;
using zelui::controls::UI_MultiColumnTreeRowP;
using zelui::ui::PointF;
using zelui::ui::RectF;

namespace {

using binding::CallSite;

// The tree's operations: the name a function is bound under, and how an error report names it.
struct Operation {
  const char* name;
  const char* what;
};

constexpr Operation kDrawCell{"mctDrawCell", "the mctDrawCell callback"};
constexpr Operation kRowVisibilityChanged{"mctRowVisibilityChanged", "the mctRowVisibilityChanged callback"};
constexpr Operation kRowDisclosureChanged{"mctRowDisclosureChanged", "the mctRowDisclosureChanged callback"};
constexpr Operation kSelectionChanged{"mctSelectionChanged", "the mctSelectionChanged callback"};
constexpr Operation kSelectedRowsBeingDragged{"mctSelectedRowsBeingDragged",
                                              "the mctSelectedRowsBeingDragged callback"};
constexpr Operation kDropSupport{"mctDropSupport", "the mctDropSupport callback"};
constexpr Operation kRowSingleClickDown{"mctRowSingleClickDown", "the mctRowSingleClickDown callback"};
constexpr Operation kRowSingleClickUp{"mctRowSingleClickUp", "the mctRowSingleClickUp callback"};
constexpr Operation kRowDoubleClick{"mctRowDoubleClick", "the mctRowDoubleClick callback"};
constexpr Operation kRowContextMenu{"mctRowContextMenu", "the mctRowContextMenu callback"};
constexpr Operation kOwnDraw{"uiDraw", "the uiDraw hook"};
constexpr Operation kOwnMouseEvent{"uiMouseEvent", "the uiMouseEvent hook"};
constexpr Operation kOwnSizeChanged{"uiSizeChanged", "the uiSizeChanged hook"};
constexpr const char* kRowSorting = "the row sorting function";

// Where a call comes from, for its error report: the node (a tree, named by its node id) and the
// row the call is about, when there is one. Both are held by the caller for the call's length.
struct CallPlace {
  const zelui::ui::UI_Node* node;
  const UI_MultiColumnTreeRow* row = nullptr;
};

void DescribePlace(const void* object, std::string& text) {
  const auto* place = static_cast<const CallPlace*>(object);
  text += dynamic_cast<const LuaMultiColumnTree*>(place->node) != nullptr ? "LuaMultiColumnTree \"" : "UI_Node \"";
  text += place->node->UI_GetNodeID();
  text += '"';
  if (const auto* row = dynamic_cast<const LuaMultiColumnTreeRow*>(place->row)) {
    text += " at row \"";
    text += row->GetID();
    text += '"';
  }
}

CallSite SiteOf(const char* what, const CallPlace& place) { return CallSite{what, DescribePlace, &place}; }

// Calls the function with the drawing context lent for the call, then what pushArgs pushes; one
// result, ignored. The context's proxy is made inside the protected call and goes dead there,
// however the call ends.
template <typename PushArgs>
void CallWithContext(const binding::LuaRef& function, const CallSite& site, ::limner::Limner& context,
                     PushArgs&& pushArgs) {
  if (!function.IsValid()) return;
  const ::limner::SurfaceP surface(context.GetSurface());
  binding::RunProtected(function.State(), site, [&](lua_State* L) {
    int lent = 0;
    const limner::AcquireLimnerProxy scope(L, &context, lent);
    const int first = lua_gettop(L) - lent + 1;
    function.Push();
    for (int i = 0; i < lent; ++i) lua_pushvalue(L, first + i);
    lua_call(L, lent + pushArgs(L), 1);
  });
}

// The received data lent to a drop callback, taken back when the protected call ends however it
// ends: before anything can collect its proxy, whose collector would otherwise delete data that
// the framework owns.
struct LentReceiveData {
  datatransfer::OSReceiveDataProxy* proxy = nullptr;
  void TakeBack() {
    datatransfer::ReleaseReceiveData(proxy);
    proxy = nullptr;
  }
  ~LentReceiveData() { TakeBack(); }
};

}  // namespace

// Bound functions.

LuaBindableNode::~LuaBindableNode() {
  // Each entry's reference lets go of its function here, while its state is open.
  mOperations.clear();
}

bool LuaBindableNode::BindZELOperation(lua_State*, const std::string& name, binding::LuaRef function) {
  std::vector<LuaFunctionEntry> entries;
  entries.emplace_back(std::move(function));
  mOperations[name].swap(entries);
  return true;
}

lua_State* LuaBindableNode::GetZELBoundLuaState(const std::string& name) const {
  const auto found = mOperations.find(name);
  return found == mOperations.end() || found->second.empty() ? nullptr : found->second.front().State();
}

int LuaBindableNode::GetZELBoundFunctionIndex(const std::string& name) const {
  const auto found = mOperations.find(name);
  if (found == mOperations.end() || found->second.empty()) return 0;
  const int ref = found->second.front().function->Id();
  return ref >= 1 ? ref : 0;
}

std::shared_ptr<const binding::LuaRef> LuaBindableNode::GetZELBoundFunction(const std::string& name) const {
  if (GetZELBoundFunctionIndex(name) < 1) return nullptr;
  auto function = mOperations.find(name)->second.front().function;
  return function->IsValid() ? function : nullptr;
}

void LuaBindableNode::CallOwnDrawHook(const zelui::ui::UI_Node& node, ::limner::Limner& context) const {
  const auto function = GetZELBoundFunction(kOwnDraw.name);
  if (!function) return;
  const CallPlace place{&node};
  CallWithContext(*function, SiteOf(kOwnDraw.what, place), context, [](lua_State*) { return 0; });
}

void LuaBindableNode::CallOwnMouseHook(const zelui::ui::UI_Node& node, const zelui::ui::MouseEvent& event) const {
  const auto function = GetZELBoundFunction(kOwnMouseEvent.name);
  if (!function) return;
  const CallPlace place{&node};
  function->Call(SiteOf(kOwnMouseEvent.what, place), [&event](lua_State* L) { return PushMouseEventToLua(L, event); });
}

void LuaBindableNode::CallOwnSizeHook(const zelui::ui::UI_Node& node, const RectF& rect) const {
  const auto function = GetZELBoundFunction(kOwnSizeChanged.name);
  if (!function) return;
  const CallPlace place{&node};
  function->Call(SiteOf(kOwnSizeChanged.what, place),
                 [&rect](lua_State* L) { return limner::PushRectF32ToLua(L, rect); });
}

// Rows.

// Rows are nearly always exactly script rows, told apart by their type alone.
LuaMultiColumnTreeRow* AsLuaRow(UI_MultiColumnTreeRow* row) {
  if (LuaMultiColumnTreeRow* exact = AsExactly<LuaMultiColumnTreeRow>(row)) return exact;
  return dynamic_cast<LuaMultiColumnTreeRow*>(row);
}

LuaMultiColumnTreeRow::~LuaMultiColumnTreeRow() {
  if (mIndex != nullptr) mIndex->Removed(this);
}

void LuaMultiColumnTreeRow::SetID(std::string id) {
  if (mIndex != nullptr) {
    mIndex->Rename(*this, std::move(id));
  } else {
    mID = std::move(id);
  }
}

// The tree.

LuaMultiColumnTree::LuaMultiColumnTree() : LuaZelNode(1, 18.0f) {}

LuaMultiColumnTree::~LuaMultiColumnTree() = default;

std::ptrdiff_t LuaMultiColumnTree::AppendLuaRow(const LuaMultiColumnTreeRowP& row, UI_MultiColumnTreeRow* parent,
                                                bool flag) {
  const std::ptrdiff_t index = AppendRow(row, parent, flag);
  if (index >= 0) mIdIndex.Added(row.get());
  return index;
}

std::ptrdiff_t LuaMultiColumnTree::InsertLuaRow(const LuaMultiColumnTreeRowP& row, UI_MultiColumnTreeRow* rowA,
                                                UI_MultiColumnTreeRow* rowB, bool flag) {
  const std::ptrdiff_t index = InsertRow(row, rowA, rowB, flag, false);
  if (index >= 0) mIdIndex.Added(row.get());
  return index;
}

// A row the index holds is a row of this tree, which the framework lets go with its subtree.
void LuaMultiColumnTree::RemoveLuaRow(LuaMultiColumnTreeRow* row, bool flag1, bool flag2) {
  RemoveRow(row, flag1, flag2);
  mIdIndex.Removed(row);
}

void LuaMultiColumnTree::RemoveAllLuaRows(bool flag) {
  RemoveAllRows(flag);
  mIdIndex.Cleared();
}

bool LuaMultiColumnTree::BindZELOperation(lua_State* L, const std::string& name, binding::LuaRef function) {
  if (GetZELBoundFunctionIndex(name) < 1) {
    using Row = UI_MultiColumnTreeRow;
    const auto click = [this](const Operation& operation) {
      return [this, op = &operation](Row* row, const PointF& point, zelui::ui::ModifierFlags modifiers,
                                     std::size_t column) {
        OnRowClick(op->name, op->what, row, point, modifiers, column);
      };
    };
    if (name == kDrawCell.name) {
      SetDrawCellOfRowCallback([this](::limner::Limner& context, Row* row, std::size_t column, const RectF& cell) {
        OnDrawCellOfRow(context, row, column, cell);
      });
    } else if (name == kRowVisibilityChanged.name) {
      SetRowVisibilityChangedCallback([this](Row* row) { OnRowVisibilityChanged(row); });
    } else if (name == kRowDisclosureChanged.name) {
      SetRowDisclosureChangedCallback([this](Row* row, bool open) { OnRowDisclosureChanged(row, open); });
    } else if (name == kSelectedRowsBeingDragged.name) {
      SetSelectedRowsBeingDraggedCallback(
          [this](const zelui::ui::MouseEvent& event) { return OnSelectedRowsBeingDragged(event); });
    } else if (name == kDropSupport.name) {
      SetDropSupportCallback(
          [this](int action, UI_MultiColumnTreeDropData* data) { return OnDropSupport(action, data); });
    } else if (name == kRowSingleClickDown.name) {
      SetRowSingleClickDownCallback(click(kRowSingleClickDown));
    } else if (name == kRowSingleClickUp.name) {
      SetRowSingleClickUpCallback(click(kRowSingleClickUp));
    } else if (name == kRowDoubleClick.name) {
      SetRowDoubleClickedCallback(click(kRowDoubleClick));
    }
  }
  return LuaBindableNode::BindZELOperation(L, name, std::move(function));
}

// Every callback below holds the tree and its row while it runs: the function it calls may
// release both and collect garbage, and the framework goes on with them once it returns.

void LuaMultiColumnTree::OnDrawCellOfRow(::limner::Limner& context, UI_MultiColumnTreeRow* row, std::size_t column,
                                         const RectF& cell) {
  const auto function = GetZELBoundFunction(kDrawCell.name);
  if (!function) return;
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowP holdRow(row);
  const CallPlace place{this, row};
  CallWithContext(*function, SiteOf(kDrawCell.what, place), context, [&](lua_State* L) {
    PushMultiColumnTreeRow(L, row);
    lua_pushnumber(L, static_cast<lua_Number>(column) + 1);
    limner::PushRectF32ToLua(L, cell);
    return 3;
  });
}

void LuaMultiColumnTree::OnRowVisibilityChanged(UI_MultiColumnTreeRow* row) {
  const auto function = GetZELBoundFunction(kRowVisibilityChanged.name);
  if (!function) return;
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowP holdRow(row);
  const CallPlace place{this, row};
  function->Call(SiteOf(kRowVisibilityChanged.what, place), [row](lua_State* L) {
    PushMultiColumnTreeRow(L, row);
    return 1;
  });
}

void LuaMultiColumnTree::OnRowDisclosureChanged(UI_MultiColumnTreeRow* row, bool open) {
  const auto function = GetZELBoundFunction(kRowDisclosureChanged.name);
  if (!function) return;
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowP holdRow(row);
  const CallPlace place{this, row};
  function->Call(SiteOf(kRowDisclosureChanged.what, place), [row, open](lua_State* L) {
    PushMultiColumnTreeRow(L, row);
    lua_pushboolean(L, open);
    return 2;
  });
}

// The truth of the result; a failed call counts by the truth of its error value.
bool LuaMultiColumnTree::OnSelectedRowsBeingDragged(const zelui::ui::MouseEvent& event) {
  const auto function = GetZELBoundFunction(kSelectedRowsBeingDragged.name);
  if (!function) return false;
  const auto holdTree = HoldNode(this);
  const CallPlace place{this};
  return function
      ->CallForTruth(SiteOf(kSelectedRowsBeingDragged.what, place),
                     [&event](lua_State* L) { return PushMouseEventToLua(L, event); })
      .value_or(false);
}

// The received data is lent for the call only: a script that keeps it holds a dead object. The
// results are read inside the call, and the drop data changes only once all of them were read:
// a failed call (a result table whose fields raise included) accepts nothing and changes nothing.
bool LuaMultiColumnTree::OnDropSupport(int action, UI_MultiColumnTreeDropData* data) {
  const auto function = GetZELBoundFunction(kDropSupport.name);
  if (!function) return false;
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowP holdRow(data != nullptr ? data->row : UI_MultiColumnTreeRowP());
  const CallPlace place{this, holdRow.get()};
  bool accepted = false;
  bool read = false, valid = false;
  std::optional<int> effect;
  binding::RunProtected(function->State(), SiteOf(kDropSupport.what, place), [&](lua_State* L) {
    LentReceiveData lent;
    int lentIndex = 0;
    if (data != nullptr && data->data != nullptr) {
      datatransfer::PushReceiveDataToLua(L, data->data, &lent.proxy);
      lentIndex = lua_gettop(L);
    }
    function->Push();
    lua_pushinteger(L, action);
    int arguments = 1;
    if (data != nullptr) {
      limner::PushPointF32ToLua(L, data->point);
      if (lentIndex != 0) {
        lua_pushvalue(L, lentIndex);
      } else {
        lua_pushnil(L);
      }
      if (dynamic_cast<LuaMultiColumnTreeRow*>(data->row.get()) != nullptr) {
        PushMultiColumnTreeRow(L, data->row.get());
      } else {
        lua_pushnil(L);
      }
      lua_pushinteger(L, data->position);
      arguments = 5;
    }
    lua_call(L, arguments, 2);
    lent.TakeBack();
    const bool answer = lua_toboolean(L, -2) != 0;
    if (data != nullptr && lua_istable(L, -1)) {
      lua_getfield(L, -1, "isDropValid");
      valid = lua_toboolean(L, -1) != 0;
      lua_pop(L, 1);
      if (data->dropEffect) {
        lua_getfield(L, -1, "dropEffect");
        effect = binding::ClampToInteger<int>(lua_tonumber(L, -1));
        lua_pop(L, 1);
      }
      read = true;
    }
    accepted = answer;
  });
  if (read) {
    data->isDropValid = valid;
    if (effect) *data->dropEffect = *effect;
  }
  return accepted;
}

void LuaMultiColumnTree::OnRowClick(const char* name, const char* what, UI_MultiColumnTreeRow* row,
                                    const PointF& point, zelui::ui::ModifierFlags modifiers, std::size_t column) {
  const auto function = GetZELBoundFunction(name);
  if (!function) return;
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowP holdRow(row);
  const CallPlace place{this, row};
  function->Call(SiteOf(what, place), [&](lua_State* L) {
    PushMultiColumnTreeRow(L, row);
    limner::PushPointF32ToLua(L, point);
    lua_pushinteger(L, modifiers);
    lua_pushnumber(L, static_cast<lua_Number>(column) + 1);
    return 4;
  });
}

void LuaMultiColumnTree::NotifyOfSelectionChanged(const UI_MultiColumnTreeRowList& selected) {
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowList rows(selected);
  if (const auto function = GetZELBoundFunction(kSelectionChanged.name)) {
    const CallPlace place{this};
    function->Call(SiteOf(kSelectionChanged.what, place), [&rows](lua_State* L) {
      return PushMultiColumnTreeRows(L, rows);
    });
  }
  UI_MultiColumnTree::NotifyOfSelectionChanged(rows);
}

bool LuaMultiColumnTree::NotifyOfRowContextMenu(UI_MultiColumnTreeRow* row, const PointF& point,
                                                zelui::ui::UI_Node& node, unsigned column) {
  const auto holdTree = HoldNode(this);
  const UI_MultiColumnTreeRowP holdRow(row);
  const auto holdNode = HoldNode(&node);
  if (const auto function = GetZELBoundFunction(kRowContextMenu.name)) {
    const CallPlace place{this, row};
    const std::optional<bool> handled = function->CallForTruth(SiteOf(kRowContextMenu.what, place), [&](lua_State* L) {
      PushMultiColumnTreeRow(L, row);
      limner::PushPointF32ToLua(L, point);
      PushNodeOrNil(L, &node);
      lua_pushnumber(L, static_cast<lua_Number>(column) + 1);
      return 4;
    });
    if (handled.value_or(false)) return true;
  }
  return UI_MultiColumnTree::NotifyOfRowContextMenu(row, point, node, column);
}

// Only while the flag is raised: a cleared colour stops the fill.
void LuaMultiColumnTree::DrawBackground(::limner::Limner* context) {
  if (context == nullptr) return;
  const RectF bounds = UI_GetLocalRectF(false);
  if (DoRequestDrawTreeBackground(context, bounds) || !mHasCustomBackground) return;
  if (context->GetSupplier() == nullptr || context->GetSurface() == nullptr) return;
  const ::limner::PathP path = context->GetSupplier()->CreatePath();
  path->AddRect(bounds);
  context->GetSurface()->FillPath(path, context->GetSupplier()->CreateSolidBrush(mCustomBackground), true);
}

void LuaMultiColumnTree::SetCustomBackgroundColor(const zelcore::ColorRGBA& color) {
  mCustomBackground = color;
  mHasCustomBackground = true;
}

void LuaMultiColumnTree::SetCustomSelectionColor(zelui::controls::UI_Color color) {
  mCustomSelection = color;
  mHasCustomSelection = true;
  SetSelectionColorCallback([this] { return GetCustomSelColor(); });
}

void LuaMultiColumnTree::ClearCustomSelectionColor() {
  mHasCustomSelection = false;
  SetSelectionColorCallback(nullptr);
}

namespace {

constexpr std::size_t kCacheLine = 64;

// Asks for every line of memory a script's row may span, without reading it.
void PrefetchRow(const UI_MultiColumnTreeRow* row) {
  const char* const start = reinterpret_cast<const char*>(row);
  for (std::size_t at = 0; at < sizeof(LuaMultiColumnTreeRow) + kCacheLine - 1; at += kCacheLine)
    __builtin_prefetch(start + at);
}

}  // namespace

// The predicate holds the tree while it runs, for the same reason as the callbacks above: true
// only when the call succeeds and its result is the boolean true. The framework asks it only while
// it sorts, and reorders rows only around its calls: each call tells the index of ids before and
// after, so that what a look-up finds while rows are being reordered is not kept.
//
// It runs for every comparison of a sort, so it does no more than it must: both rows are held
// before either row value is made (making one may run a finaliser that lets the other go), and
// each reference then moves into its value. Both rows' memory is asked for at once, first thing:
// holding a row and reading its id touch it, and two rows met far apart in the tree are seldom in
// the cache.
void LuaMultiColumnTree::SetLuaRowSortingFunction(binding::LuaRef function) {
  const auto shared = std::make_shared<const binding::LuaRef>(std::move(function));
  SetRowSortingFunction([this, shared](UI_MultiColumnTreeRow* first, UI_MultiColumnTreeRow* second) {
    PrefetchRow(first);
    PrefetchRow(second);
    mIdIndex.Reordered();
    bool before = false;
    if (shared->IsValid()) {
      const auto holdTree = HoldNode(this);
      LuaMultiColumnTreeRowP heldFirst(AsLuaRow(first)), heldSecond(AsLuaRow(second));
      const CallPlace place{this};
      before = shared->CallForTrue(SiteOf(kRowSorting, place), [&](lua_State* L) {
        PushMultiColumnTreeRow(L, std::move(heldFirst));
        PushMultiColumnTreeRow(L, std::move(heldSecond));
        return 2;
      });
    }
    mIdIndex.Reordered();
    return before;
  });
}

// The row userdata.

const binding::UserdataType kMultiColumnTreeRowType{kMultiColumnTreeRowMetaTableName};

void PushMultiColumnTreeRow(lua_State* L, LuaMultiColumnTreeRowP&& held) {
  binding::PushEmptyBlock<LuaMultiColumnTreeRowWrapper>(L, kMultiColumnTreeRowType, luaopen_LuaControls)->row =
      std::move(held);
}

// The row is held before its userdata is made: the allocation may run a finaliser of the
// script's that lets the row go.
void PushMultiColumnTreeRow(lua_State* L, UI_MultiColumnTreeRow* row) {
  PushMultiColumnTreeRow(L, LuaMultiColumnTreeRowP(AsLuaRow(row)));
}

int PushMultiColumnTreeRows(lua_State* L, const UI_MultiColumnTreeRowList& rows) {
  lua_createtable(L, static_cast<int>(rows.size()), 0);
  int i = 0;
  for (const UI_MultiColumnTreeRowP& row : rows) {
    PushMultiColumnTreeRow(L, row.get());
    lua_rawseti(L, -2, ++i);
  }
  return 1;
}

UI_NodeP MultiColumnTreeNodeFactory(const zelcore::UTF16String& className) {
  return className == u"LuaMultiColumnTree" ? UI_NodeP(new LuaMultiColumnTree()) : UI_NodeP();
}

}  // namespace zellua::ui
