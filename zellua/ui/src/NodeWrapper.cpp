// "zelUINode": the methods every node and control has in Lua, as method rows (MethodRows.h).
// Argument 1 is the wrapper ("Bad user data" for any other value); a released wrapper gives no
// values (BindZelOperation: false) and reaches nothing. The arguments are checked before the node
// is looked at, and the node is held while the method works: its work may run Lua (a size,
// focus, mouse or drawing hook). ChildGet takes and UI_GetIndex gives 1-based positions;
// ChildMove, ChildSwapOrder and SetViewIndex take 0-based ones.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "zelcore/Strings.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Text.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaBinder.h"
#include "zellua/ui/LuaEvents.h"
#include "zellua/ui/MethodRows.h"
#include "zelui/limner/Limner.h"

namespace zellua::ui {

namespace {

using namespace rows;
using zelui::ui::PointF;
using zelui::ui::RectF;

// A 0-based position read the way lua_tointeger reads it (0 for a non-number), clamped.
struct Position {
  using Raw = lua_Number;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) { return lua_tonumber(L, index); }
  static std::ptrdiff_t Convert(Raw raw) { return binding::ClampToInteger<std::ptrdiff_t>(raw); }
};

using Node = Control<UI_Node>;

// Written here, not made from a lifetime: this one __gc serves every control class's metatable
// through the method chain, and takes a wrapper of any class as its self.
int Gc(lua_State* L) {
  LuaControlWrapperBase** block = ui::detail::CheckWrapperBlock(L, 1);
  // Cleared first: a second __gc, or a method called after it, finds a released wrapper.
  LuaControlWrapperBase* wrapper = *block;
  *block = nullptr;
  delete wrapper;
  return 0;
}

// Release and the timers work on the wrapper itself: a released one has no node to hold.
int Release(lua_State* L) {
  if (LuaControlWrapperBase* wrapper = GetControlUserData(L, 1)) wrapper->ReleaseNode();
  return 0;
}

int BindZelOperation(lua_State* L, UI_Node& node, const std::string& name, binding::LuaRef function) {
  lua_pushboolean(L, BindZELOperation(L, &node, name, std::move(function)) != 0);
  return 1;
}

int ControlWrapperIdentifier(lua_State*) { return 0; }

// The tree.

int ChildPushBack(lua_State*, UI_Node& node, UI_Node* child) {
  if (child != nullptr) node.UI_GetContainer().ChildPushBack(child);
  return 0;
}

int ChildSize(lua_State* L, UI_Node& node) { return IntegerResult::Push(L, node.UI_GetContainer().ChildSize()); }

int ChildGet(lua_State* L, UI_Node& node, std::ptrdiff_t position) {
  return position < 1 ? 0 : PushNodeOrNothing(L, node.UI_GetContainer().ChildGet(position - 1));
}

int ChildRemove(lua_State*, UI_Node& node, UI_Node* child) {
  if (child != nullptr) node.UI_GetContainer().ChildRemove(child);
  return 0;
}

int ChildSwapOrder(lua_State*, UI_Node& node, std::ptrdiff_t first, std::ptrdiff_t second) {
  node.UI_GetContainer().ChildSwapOrder(first, second);
  return 0;
}

int ChildMove(lua_State*, UI_Node& node, std::ptrdiff_t from, std::ptrdiff_t to) {
  node.UI_GetContainer().ChildMove(from, to);
  return 0;
}

int DeleteChildren(lua_State*, UI_Node& node) {
  node.UI_GetContainer().DeleteChildren();
  return 0;
}

// The first node below the given one, in pre-order, whose id is the id.
UI_Node* FindDescendent(const UI_Node& node, const std::string& id) {
  const auto& container = node.UI_GetContainer();
  for (std::ptrdiff_t i = 0; i < container.ChildSize(); ++i) {
    UI_Node* child = container.ChildGet(i);
    if (child->UI_GetNodeID() == id) return child;
    if (UI_Node* found = FindDescendent(*child, id)) return found;
  }
  return nullptr;
}

int GetDescendentByID(lua_State* L, UI_Node& node, const std::string& id) {
  return PushNodeOrNothing(L, FindDescendent(node, id));
}

int UI_GetIndex(lua_State* L, UI_Node& node) { return IntegerResult::Push(L, node.UI_GetIndex() + 1); }

// Moves the node among its parent's children; nothing without parent.
void MoveInParent(UI_Node& node, std::ptrdiff_t to) {
  if (UI_Node* parent = node.UI_GetParentNode()) parent->UI_GetContainer().ChildMove(node.UI_GetIndex(), to);
}

int SetViewIndex(lua_State*, UI_Node& node, std::ptrdiff_t to) {
  MoveInParent(node, to);
  return 0;
}

int SetViewIndexToBack(lua_State*, UI_Node& node) {
  MoveInParent(node, 0);
  return 0;
}

int SetViewIndexToFront(lua_State*, UI_Node& node) {
  UI_Node* parent = node.UI_GetParentNode();
  if (parent == nullptr) return 0;
  const std::ptrdiff_t last = parent->UI_GetContainer().ChildSize() - 1;
  if (node.UI_GetIndex() != last) MoveInParent(node, last);
  return 0;
}

int SetThemeName(lua_State*, UI_Node& node, const zelcore::UTF16String& name) {
  node.UI_GetContainer().SetThemeName(name, false);
  return 0;
}

// Geometry.

int UI_LocalToGlobalRectF(lua_State* L, UI_Node& node, const RectF& rect) {
  return RectResult::Push(L, node.UI_LocalToGlobalF(rect));
}

int UI_LocalToGlobalPointF(lua_State* L, UI_Node& node, const PointF& point) {
  return PointResult::Push(L, node.UI_LocalToGlobalF(point));
}

int UI_GlobalToLocalRectF(lua_State* L, UI_Node& node, const RectF& rect) {
  return RectResult::Push(L, node.UI_GlobalToLocalF(rect));
}

int UI_GlobalToLocalPointF(lua_State* L, UI_Node& node, const PointF& point) {
  return PointResult::Push(L, node.UI_GlobalToLocalF(point));
}

// UI_Invalidate([rect]): the whole node without a rectangle; a rectangle is taken outward to
// whole pixels.
int UI_Invalidate(lua_State*, UI_Node& node, const std::optional<RectF>& rect) {
  if (!rect) {
    node.UI_Invalidate(nullptr, 0);
  } else {
    const zelui::ui::Rect32 pixels = zelui::ui::ToRect32(*rect, zelui::ui::kRoundOutward);
    node.UI_Invalidate(&pixels, 0);
  }
  return 0;
}

// State.

// UI_SetToolTip(text [, width]): 400 wide unless given.
int UI_SetToolTip(lua_State*, UI_Node& node, const zelcore::UTF16String& text, std::optional<float> width) {
  node.UI_SetToolTip(text, width.value_or(400.0f));
  return 0;
}

int UI_SetEnabled(lua_State*, UI_Node& node, bool enabled) {
  node.UI_SetDisabled(!enabled);
  return 0;
}

int UI_IsEnabled(lua_State* L, UI_Node& node) { return Bool::Push(L, !node.UI_IsDisabled()); }

int UI_GetDrawSupplier(lua_State* L, UI_Node& node) { return limner::PushSupplierToLua(L, node.UI_GetDrawSupplier()); }

// Redrawing runs the drawing hooks: all the flags unless given.
int UI_UpdateNow(lua_State*, UI_Node& node, std::optional<std::uint32_t> flags) {
  node.UI_UpdateNow(flags.value_or(0xFFFFFFFFu));
  return 0;
}

// Timers.

int UI_InstallTimer(lua_State* L) {
  LuaControlWrapperBase* wrapper = GetControlUserData(L, 1);
  const float interval = static_cast<float>(luaL_checknumber(L, 2));
  luaL_checktype(L, 3, LUA_TFUNCTION);
  binding::LuaRef function(L, 3);
  int id = 0;
  if (wrapper == nullptr || !wrapper->InstallTimer(interval, std::move(function), id) || id == 0) return 0;
  lua_pushinteger(L, id);
  return 1;
}

int UI_RemoveTimer(lua_State* L) {
  LuaControlWrapperBase* wrapper = GetControlUserData(L, 1);
  const int id = binding::CheckInteger<int>(L, 2);
  if (wrapper != nullptr) wrapper->RemoveTimer(id);
  return 0;
}

// Events and measuring.

// UI_DoMouseEvent(target, event): the node dispatches the event for the target; both are held
// while the mouse hooks run.
int UI_DoMouseEvent(lua_State*, UI_Node& node, const HeldNode<UI_Node>& target,
                    const std::optional<zelui::ui::MouseEvent>& event) {
  if (target && event) node.UI_DoMouseEvent(target.get(), *event);
  return 0;
}

// Measured with a scratch context over a 1 by 1 opaque surface of the node's supplier.
int UI_GetRecommendedSize(lua_State* L, UI_Node& node) {
  ::limner::SupplierInterface* supplier = node.UI_GetDrawSupplier();
  const ::limner::SurfaceP surface =
      supplier != nullptr ? supplier->CreateOffscreenSurface(1, 1, true) : ::limner::SurfaceP();
  if (!surface) return 0;
  const zelui::ui::SizeF size = [&] {
    ::limner::Limner context(supplier, surface.get());
    return node.UI_GetRecommendedSize(context);
  }();
  return PointResult::Push(L, PointF{size.width, size.height});
}

int UI_IsMouseOver(lua_State* L, UI_Node& node) { return Bool::Push(L, node.UI_IsMouseOver(true)); }

int UI_SetDrawCachePolicy(lua_State*, UI_Node& node, const std::string& name) {
  node.UI_SetDrawCachePolicy(name == "never" ? 1 : name == "always" ? 2 : name == "always_as_bitmap" ? 3 : 0);
  return 0;
}

}  // namespace

const luaL_Reg LuaUI_NodeWrapper::methods[] = {
    {"__gc", Gc},
    {"Release", Release},
    {"BindZelOperation", Method<Control<UI_Node, kWrapperFirst, False>, BindZelOperation, Name, Function>},
    {kControlWrapperIdentifier, ControlWrapperIdentifier},
    {"ChildPushBack", Method<Node, ChildPushBack, Wrapper>},
    {"ChildSize", Method<Node, ChildSize>},
    {"ChildGet", Method<Node, ChildGet, Integer<std::ptrdiff_t>>},
    {"ChildRemove", Method<Node, ChildRemove, Wrapper>},
    {"ChildSwapOrder", Method<Node, ChildSwapOrder, Position, Position>},
    {"ChildMove", Method<Node, ChildMove, Position, Position>},
    {"UI_GetRootNode", Get<UI_Node, &UI_Node::UI_GetRootNode, NodeResult>},
    {"UI_GetParentNode", Get<UI_Node, &UI_Node::UI_GetParentNode, NodeResult>},
    {"DeleteChildren", Method<Node, DeleteChildren>},
    {"UI_GetClipToSelfEnabled", Get<UI_Node, &UI_Node::UI_GetClipToSelfEnabled, Bool>},
    {"UI_SetClipToSelfEnabled", Set<UI_Node, &UI_Node::UI_SetClipToSelfEnabled, Flag>},
    {"UI_GetLocalRectF", Get<UI_Node, &UI_Node::UI_GetLocalRectF, RectResult, Flag>},
    {"UI_SetLocalRectF", Set<UI_Node, &UI_Node::UI_SetLocalRectF, Rect>},
    {"UI_LocalToGlobalRectF", Method<Node, UI_LocalToGlobalRectF, Rect>},
    {"UI_LocalToGlobalPointF", Method<Node, UI_LocalToGlobalPointF, Point>},
    {"UI_GlobalToLocalRectF", Method<Node, UI_GlobalToLocalRectF, Rect>},
    {"UI_GlobalToLocalPointF", Method<Node, UI_GlobalToLocalPointF, Point>},
    {"UI_SetToolTip", Method<Node, UI_SetToolTip, Text, Optional<Float>>},
    {"UI_SetToolTipAvoidsBounds", Set<UI_Node, &UI_Node::UI_SetToolTipAvoidsBounds, FlagTrue>},
    {"UI_GetToolTipAvoidsBounds", Get<UI_Node, &UI_Node::UI_GetToolTipAvoidsBounds, Bool>},
    {"UI_Show", Set<UI_Node, &UI_Node::UI_Show, FlagTrue>},
    {"UI_IsShown", Get<UI_Node, &UI_Node::UI_IsShown, Bool>},
    {"GetDescendentByID", Method<Node, GetDescendentByID, Name>},
    {"UI_GetNodeID", Get<UI_Node, &UI_Node::UI_GetNodeID, NameResult>},
    {"UI_SetNodeID", Set<UI_Node, &UI_Node::UI_SetNodeID, Name>},
    {"UI_GetIndex", Method<Node, UI_GetIndex>},
    {"SetViewIndex", Method<Node, SetViewIndex, Position>},
    {"SetViewIndexToBack", Method<Node, SetViewIndexToBack>},
    {"SetViewIndexToFront", Method<Node, SetViewIndexToFront>},
    {"UI_Invalidate", Method<Node, UI_Invalidate, Optional<Rect>>},
    {"UI_SetEnabled", Method<Node, UI_SetEnabled, FlagTrue>},
    {"UI_IsEnabled", Method<Node, UI_IsEnabled>},
    {"UI_GetDrawSupplier", Method<Node, UI_GetDrawSupplier>},
    {"UI_GainKeyboardFocus", Get<UI_Node, &UI_Node::UI_GainKeyboardFocus, Bool, Int>},
    {"UI_HasKeyboardFocus", Get<UI_Node, &UI_Node::UI_HasKeyboardFocus, Bool, Flag>},
    {"UI_UpdateNow", Method<Node, UI_UpdateNow, Optional<Flags>>},
    {"UI_InstallTimer", UI_InstallTimer},
    {"UI_RemoveTimer", UI_RemoveTimer},
    {"UI_DoMouseEvent", Method<Node, UI_DoMouseEvent, HeldWrapper, MouseEvent>},
    {"UI_GetRecommendedSize", Method<Node, UI_GetRecommendedSize>},
    {"UI_IsMouseOver", Method<Node, UI_IsMouseOver>},
    {"SetThemeName", Method<Node, SetThemeName, Text>},
    {"UI_SetDrawCachePolicy", Method<Node, UI_SetDrawCachePolicy, Name>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
