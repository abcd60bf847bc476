/*
 * Acts on controls the way a user would, for tests: clicks, list row selection, checkbox toggles,
 * splitter drags, typing, tab actions, and window activation, closing and keys. Most helpers hold
 * the target through HoldDuringDispatch for the length of the call. Mouse input goes through
 * InjectMouseEvent, so a node listener can still route it. ControlsTestAccess reads the last
 * values that scroll and arrangement views stored, for tests to check.
 */
#include "zelui/ui/ControlsTesting.h"

#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/NodeTesting.h"

namespace zelui::controls {

// Reads what the controls record for tests only.
struct ControlsTestAccess {
  static std::optional<bool> LastScrollIntoViewFlag(const UI_ScrollView& view) { return view.mLastScrollIntoViewFlag; }
  static std::optional<std::array<int, 4>> LastLayoutValues(const UI_ArrangementView& view) {
    return view.mLastLayoutValues;
  }
};

}  // namespace zelui::controls

namespace zelui::testing {

// A click is a down and then an up at the same point with the same modifiers. Each goes through
// InjectMouseEvent, so a listener may take either one.
void InjectClick(ui::UI_Node& node, const ui::PointF& where, ui::ModifierFlags modifiers) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&node);
  for (const int action : {ui::kMouseDown, ui::kMouseUp})
    InjectMouseEvent(node, ui::MouseEvent(action, 0, 1, where, modifiers, nullptr, 0, 0, 0, 0, 0, 0));
}

// Only a mouse down is sent, at x = 1 and the middle of the row. Position 2 with a row height of
// 20 gives y = 50. The !(rowHeight > 0) check rejects zero, negative and NaN heights.
bool UserSelectListItem(controls::UI_ListBox& listBox, std::ptrdiff_t position, ui::ModifierFlags modifiers) {
  const float rowHeight = listBox.GetRowHeight();
  if (listBox.GetItem(position) == nullptr || !(rowHeight > 0)) return false;
  const ui::PointF where{1, rowHeight * (static_cast<float>(position) + 0.5f)};
  InjectMouseEvent(listBox, ui::MouseEvent(ui::kMouseDown, 0, 1, where, modifiers, nullptr, 0, 0, 0, 0, 0, 0));
  return true;
}

// Calls CheckboxClicked directly instead of sending a mouse event, so no position or row height is
// needed.
bool UserClickItemCheckbox(controls::UI_ListBox& listBox, std::ptrdiff_t position) {
  controls::UI_ListBoxItem* item = listBox.GetItem(position);
  if (item == nullptr) return false;
  item->CheckboxClicked();
  return true;
}

float DragSplitter(controls::UI_SplitterView& splitter, float proposed) { return splitter.DragSplit(proposed); }

// The order is begin, set the text, continue, then finish or cancel. Any other TypingEnd leaves
// the change open.
void TypeText(controls::UI_TextEdit& edit, const zelcore::UTF16String& text, TypingEnd end) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&edit);
  edit.BeginInteractiveChange();
  edit.SetStringValue(text);
  edit.ContinueInteractiveChange(0);
  if (end == TypingEnd::kReturn)
    edit.FinishInteractiveChange();
  else if (end == TypingEnd::kEscape)
    edit.CancelInteractiveChange();
}

void InjectTabItemAction(controls::UI_TabWell& well, int action, std::ptrdiff_t index, const ui::Rect32* rect) {
  well.DoTabItemAction(action, index, rect);
}

// Empty when the view has not stored a value.
std::optional<bool> LastScrollIntoViewFlag(const controls::UI_ScrollView& view) {
  return controls::ControlsTestAccess::LastScrollIntoViewFlag(view);
}

std::optional<std::array<int, 4>> LastLayoutValues(const controls::UI_ArrangementView& view) {
  return controls::ControlsTestAccess::LastLayoutValues(view);
}

// Each window injector holds the window for the length of the call and returns what the window's
// own handler returns.
void InjectActivation(ui::OS_Window& window, ui::WindowActivation activation) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&window);
  window.UI_ActivationChanged(activation);
}

bool InjectCloseIfPopup(ui::OS_Window& window) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&window);
  return window.UI_CloseIfPopup();
}

bool InjectWindowKeyboardEvent(ui::OS_Window& window, ui::UI_Node* target, const ui::KeyboardEvent& event) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(&window);
  return window.UI_DoKeyboardEvent(target, event);
}

}  // namespace zelui::testing
