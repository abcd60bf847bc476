/*
 * Runs a list box whose rows are the UI_ListBoxItem children of its own node container, each row
 * showing a static-text label. A position is an index among those item children only, and Items
 * rebuilds that list on every call. Each row keeps its own selection and checkbox state. The box
 * remembers an anchor for shift-click ranges and the row last asked to scroll into view. A
 * mouse-down picks a row by its y coordinate, applies command, shift or plain selection, then
 * calls the selection callback while the node is held.
 */
#include <algorithm>
#include <cmath>

#include "zelui/controls/Controls.h"
#include "zelui/ui/DispatchHold.h"

namespace zelui::controls {

// Rows.

UI_ListBoxItem::UI_ListBoxItem() : mLabel(new UI_StaticText()) { UI_GetContainer().ChildPushBack(mLabel.get()); }

UI_ListBoxItem::~UI_ListBoxItem() = default;

void UI_ListBoxItem::Init(const zelcore::UTF16String& text) { mLabel->SetStringValue(text); }

void UI_ListBoxItem::CheckboxClicked() {
  // Checked becomes unchecked, and any other state becomes checked; the callback gets the new
  // state.
  mCheckboxState = mCheckboxState == kCheckboxChecked ? kCheckboxUnchecked : kCheckboxChecked;
  if (!mCheckboxNotify) return;
  // The hold keeps the item alive if the callback drops the last outside reference to it. The
  // local copy keeps the running function intact even if the callback replaces mCheckboxNotify.
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(this);
  const CheckboxNotifyFunction notify = mCheckboxNotify;
  notify(this, mCheckboxState);
}

// The list.

UI_ListBox::~UI_ListBox() = default;

// The dynamic_cast skips children that are not items, so position n is the n-th item child and not
// the n-th child.
std::vector<UI_ListBoxItem*> UI_ListBox::Items() const {
  std::vector<UI_ListBoxItem*> items;
  const ui::UI_NodeContainer& children = UI_GetContainer();
  for (std::ptrdiff_t i = 0; i < children.ChildSize(); ++i)
    if (auto* item = dynamic_cast<UI_ListBoxItem*>(children.ChildGet(i))) items.push_back(item);
  return items;
}

void UI_ListBox::ClearItems() {
  // Loops over the copy from Items, so removing children cannot disturb the iteration. Only item
  // children are removed, and -1 marks both anchor and scroll target as none.
  for (UI_ListBoxItem* item : Items()) UI_GetContainer().ChildRemove(item);
  mAnchor = mScrolledToItem = -1;
}

UI_ListBoxItem* UI_ListBox::InsertItem(std::ptrdiff_t position, const zelcore::UTF16String& text) {
  const std::vector<UI_ListBoxItem*> items = Items();
  const auto count = static_cast<std::ptrdiff_t>(items.size());
  // Valid positions run from 0 through count, and count appends; out-of-range input returns
  // nullptr and inserts nothing.
  if (position < 0 || position > count) return nullptr;
  const boost::intrusive_ptr<UI_ListBoxItem> item(new UI_ListBoxItem());
  item->Init(text);
  UI_GetContainer().ChildPushBack(item.get());
  // The move uses child indexes, not item positions, because other children may sit between items.
  // Example: with 3 items, position 1 pushes the new item to the end, then moves it to the child
  // index of the current item 1, so it lands ahead of that item.
  if (position < count) UI_GetContainer().ChildMove(item->UI_GetIndex(), items[static_cast<std::size_t>(position)]->UI_GetIndex());
  return item.get();
}

UI_ListBoxItem* UI_ListBox::AppendItem(const zelcore::UTF16String& text) { return InsertItem(CountItems(), text); }

std::ptrdiff_t UI_ListBox::CountItems() const { return static_cast<std::ptrdiff_t>(Items().size()); }

UI_ListBoxItem* UI_ListBox::GetItem(std::ptrdiff_t position) const {
  const std::vector<UI_ListBoxItem*> items = Items();
  // Returns nullptr for a negative position or one at or past the item count.
  if (position < 0 || position >= static_cast<std::ptrdiff_t>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(position)];
}

std::vector<std::ptrdiff_t> UI_ListBox::GetSelectedItems() const {
  std::vector<std::ptrdiff_t> selected;
  const std::vector<UI_ListBoxItem*> items = Items();
  // Positions come out in ascending item order; the result is empty when nothing is selected.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->IsSelected()) selected.push_back(static_cast<std::ptrdiff_t>(i));
  return selected;
}

void UI_ListBox::SelectItem(std::ptrdiff_t position, bool exclusive, bool scrollIntoView) {
  UI_ListBoxItem* item = GetItem(position);
  // An invalid position leaves both the selection and the anchor unchanged.
  if (item == nullptr) return;
  if (exclusive) DeselectAllItems();
  item->SetSelected(true);
  // The anchor moves on every successful select, but the scroll target moves only when
  // scrollIntoView is set.
  mAnchor = position;
  if (scrollIntoView) mScrolledToItem = position;
}

void UI_ListBox::DeselectAllItems() {
  for (UI_ListBoxItem* item : Items()) item->SetSelected(false);
}

void UI_ListBox::SetCheckboxState(std::ptrdiff_t position, CheckboxState state) {
  if (UI_ListBoxItem* item = GetItem(position)) item->SetCheckboxState(state);
}

CheckboxState UI_ListBox::GetCheckboxState(std::ptrdiff_t position) const {
  const UI_ListBoxItem* item = GetItem(position);
  return item != nullptr ? item->GetCheckboxState() : kCheckboxUnchecked;
}

bool UI_ListBox::UI_HandleMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) {
  // A zero or negative row height would break the division below, so such boxes leave the event to
  // the base class.
  if (event.action != ui::kMouseDown || mRowHeight <= 0 || UI_IsDisabled())
    return UI_InteractiveControlView::UI_HandleMouseEvent(target, event);
  const std::vector<UI_ListBoxItem*> items = Items();
  // Example: row height 20 and y 45 give floor(2.25) = 2, the third item. The negated check below
  // also rejects NaN, because comparisons with NaN are false.
  const double row = std::floor(event.position.y / mRowHeight);
  if (!(row >= 0 && row < static_cast<double>(items.size())))
    return UI_InteractiveControlView::UI_HandleMouseEvent(target, event);
  const auto position = static_cast<std::ptrdiff_t>(row);
  UI_ListBoxItem* item = items[static_cast<std::size_t>(position)];
  // Command toggles just this row and moves the anchor to it.
  if ((event.modifiers & ui::kModCommand) != 0) {
    item->SetSelected(!item->IsSelected());
    mAnchor = position;
  } else if ((event.modifiers & ui::kModShift) != 0 && mAnchor >= 0 &&
             mAnchor < static_cast<std::ptrdiff_t>(items.size())) {
    // Shift selects the inclusive range between anchor and click without clearing other rows, and
    // it keeps the anchor. Example: anchor 5 and a click on row 2 select rows 2 to 5.
    for (std::ptrdiff_t i = std::min(mAnchor, position); i <= std::max(mAnchor, position); ++i)
      items[static_cast<std::size_t>(i)]->SetSelected(true);
  } else {
    // A plain click, or shift with no valid anchor, selects this row alone and moves the anchor,
    // without scrolling.
    SelectItem(position, true, false);
  }
  if (mItemSelected) {
    const ui::UI_NodeP hold = ui::HoldDuringDispatch(this);
    const ItemSelectedCallback callback = mItemSelected;
    // The callback gets the click modifiers and runs after the selection has changed; it is copied
    // and run under a hold, as for checkboxes.
    callback(this, event.modifiers);
  }
  // Every mouse-down that lands on a row is consumed, whichever branch ran.
  return true;
}

}  // namespace zelui::controls
