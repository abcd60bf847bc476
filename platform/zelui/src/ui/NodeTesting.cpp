/*
 * Delivers events straight to a node for tests. Each injector holds the target for the call,
 * offers the event to the global node listener if one is set, and calls the node's own handler
 * only when the listener does not take the event. Drawing skips the listener entirely.
 * NodeTestAccess reads a node's record and sets its mouse-over flag and recommended size.
 */
#include "zelui/ui/NodeTesting.h"

#include "zelui/ui/DispatchHold.h"

namespace zelui {

namespace ui {

struct NodeTestAccess {
  // Returns a reference to the node's record, so it reflects later changes made by the node.
  static const testing::NodeRecord& Record(const UI_Node& node) { return *node.mRecord; }
  static void SetMouseOver(UI_Node& node, bool over) { node.mMouseOver = over; }
  static void SetRecommendedSize(UI_Node& node, const SizeF& size) { node.mRecommendedSize = size; }
};

}  // namespace ui

namespace testing {


// The global listener gets the first chance. If it routes the event, the node's own handler is
// never called.
bool InjectMouseEvent(ui::UI_Node& target, const ui::MouseEvent& event) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&target);
  ui::UI_NodeListener* listener = ui::UI_Node::GetNodeListener();
  if (listener != nullptr && listener->RouteMouseEvent(&target, event)) return true;
  return target.UI_DoMouseEvent(&target, event);
}

bool InjectKeyboardEvent(ui::UI_Node& target, const ui::KeyboardEvent& event) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&target);
  ui::UI_NodeListener* listener = ui::UI_Node::GetNodeListener();
  if (listener != nullptr && listener->RouteKeyboardEvent(&target, event)) return true;
  return target.UI_DoKeyboardEvent(&target, event);
}

// When the listener routes the cursor, the result is the handled value it filled in, not its
// return value.
bool InjectCursor(ui::UI_Node& target, const ui::PointF& where, ui::ModifierFlags modifiers) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&target);
  ui::UI_NodeListener* listener = ui::UI_Node::GetNodeListener();
  bool handled = false;
  if (listener != nullptr && listener->RouteCursor(&target, where, modifiers, handled)) return handled;
  return target.UI_DoCursor(where, modifiers);
}

// Drawing goes to the node directly, with no listener step.
bool InjectDraw(ui::UI_Node& node, limner::Limner& context) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&node);
  return node.UI_DoDraw(context);
}

const NodeRecord& Record(const ui::UI_Node& node) { return ui::NodeTestAccess::Record(node); }
void SetMouseOver(ui::UI_Node& node, bool over) { ui::NodeTestAccess::SetMouseOver(node, over); }
void SetRecommendedSize(ui::UI_Node& node, const ui::SizeF& size) {
  ui::NodeTestAccess::SetRecommendedSize(node, size);
}

}  // namespace testing

}  // namespace zelui
