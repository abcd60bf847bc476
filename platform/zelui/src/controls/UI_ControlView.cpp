/*
 * Keeps lists of change functions on controls and calls them in the order they were added, each
 * with a message naming the control. Plain value changes and interactive changes have separate
 * lists, and empty functions are never added. An interactive change is sent as begin, continue,
 * finish or cancel.
 */
#include "zelui/controls/UI_ControlView.h"
#include "zelui/ui/DispatchHold.h"

namespace zelui::controls {

UI_ControlView::~UI_ControlView() = default;

float UI_ControlView::DefaultTextSize() { return 11.0f; }

void UI_ControlView::NotifyWhenChanged(ChangedFunction function) {
  // Empty functions are dropped, so every stored one can be called without a check.
  if (function) mChangedFunctions.push_back(std::move(function));
}

// The functions are those that asked before the message went out; each runs while the control
// is held, so a function may drop the last outside reference to it.
void UI_ControlView::SendValueChangedMessage() {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(this);
  const std::vector<ChangedFunction> functions = mChangedFunctions;
  const UI_ControlMessage message{this};
  for (const ChangedFunction& function : functions) function(message);
}

UI_InteractiveControlView::~UI_InteractiveControlView() = default;

void UI_InteractiveControlView::NotifyWhenChangedInteractively(InteractiveChangeFunction function) {
  if (function) mInteractiveChangeFunctions.push_back(std::move(function));
}

void UI_InteractiveControlView::BeginInteractiveChange() { SendInteractiveChange(kBeginChange, 0); }
// Only continue passes modifiers through; begin, finish and cancel send 0.
void UI_InteractiveControlView::ContinueInteractiveChange(ui::ModifierFlags modifiers) {
  SendInteractiveChange(kContinueChange, modifiers);
}
void UI_InteractiveControlView::FinishInteractiveChange() { SendInteractiveChange(kFinishChange, 0); }
void UI_InteractiveControlView::CancelInteractiveChange() { SendInteractiveChange(kCancelChange, 0); }

void UI_InteractiveControlView::SendInteractiveChange(InteractiveChange change, ui::ModifierFlags modifiers) {
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(this);
  // As with value changes, the list is a snapshot, so a function added during dispatch first runs
  // on the next message.
  const std::vector<InteractiveChangeFunction> functions = mInteractiveChangeFunctions;
  const UI_InteractiveControlMessage message{this, change, modifiers};
  for (const InteractiveChangeFunction& function : functions) function(message);
}

UI_TextControlBase::~UI_TextControlBase() = default;

ui::RectF UI_TextControlBase::GetLabelTextRect() const {
  const auto* control = dynamic_cast<const ui::UI_Node*>(this);
  // Returns an empty rect when the object is not a UI_Node; otherwise the label fills the
  // control's local bounds from the origin.
  if (control == nullptr) return {};
  const ui::RectF bounds = control->UI_GetLocalRectF(false);
  return {0, 0, bounds.width, bounds.height};
}

}  // namespace zelui::controls
