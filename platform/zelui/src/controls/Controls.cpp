/*
 * Gives the control classes their behaviour, mostly as plain state kept on the control: popup
 * choice, radio selection, scroll position, text selection, splitter panes and section open state.
 * Scroll, section and splitter views add child nodes to their own container when they are built or
 * when their panes change. ScrollIntoView feeds Update, which mirrors the viewed span onto the two
 * scroll bars. Methods that call out to user callbacks hold the view with HoldDuringDispatch and
 * call a copy of the callback, so the callback can drop the view or change the callbacks while it
 * runs.
 */
#include "zelui/controls/Controls.h"
#include "zelui/ui/DispatchHold.h"

#include <algorithm>

namespace zelui::controls {

UI_Button::~UI_Button() = default;
UI_TextButton::~UI_TextButton() = default;
UI_DisclosureTriangleButton::~UI_DisclosureTriangleButton() = default;
UI_PictureButton::~UI_PictureButton() = default;
UI_PictureTextButton::~UI_PictureTextButton() = default;
UI_Popup::~UI_Popup() = default;
UI_Checkbox::~UI_Checkbox() = default;
UI_RadioButton::~UI_RadioButton() = default;
UI_RadioGroup::~UI_RadioGroup() = default;
UI_HotTextButton::~UI_HotTextButton() = default;
UI_Knob::~UI_Knob() = default;
UI_Slider::~UI_Slider() = default;
UI_ScrollBar::~UI_ScrollBar() = default;
UI_SearchBox::~UI_SearchBox() = default;
UI_TextEdit::~UI_TextEdit() = default;
UI_StaticText::~UI_StaticText() = default;
UI_StaticImage::~UI_StaticImage() = default;
UI_Divider::~UI_Divider() = default;
UI_SplitterView::~UI_SplitterView() = default;
UI_ArrangementView::~UI_ArrangementView() = default;
UI_SectionView::~UI_SectionView() = default;

// Popup.

void UI_Popup::DeleteAllItems() {
  mItems.clear();
  // -1 means nothing is chosen, which makes GetValueString return an empty string.
  mChosen = -1;
}

zelcore::UTF16String UI_Popup::GetValueString() const {
  return mChosen < 0 ? zelcore::UTF16String() : mItems[static_cast<std::size_t>(mChosen)];
}

void UI_Popup::SetValueString(const zelcore::UTF16String& text, bool notify) {
  const auto it = std::find(mItems.begin(), mItems.end(), text);
  if (it == mItems.end()) return;
  // The first equal item is chosen. With items {"a","b"} and "a" chosen, SetValueString("b", true)
  // chooses 1 and sends the message; a second identical call changes nothing and sends nothing.
  const std::ptrdiff_t chosen = it - mItems.begin();
  const bool changed = chosen != mChosen;
  mChosen = chosen;
  if (changed && notify) SendValueChangedMessage();
}

// Radio group.

UI_RadioButton* UI_RadioGroup::GetSelectedRadioButton() const {
  const ui::UI_NodeContainer& children = UI_GetContainer();
  // Children that are not radio buttons are skipped; the first button whose value is set is
  // returned, or null when none is set.
  for (std::ptrdiff_t i = 0; i < children.ChildSize(); ++i) {
    auto* button = dynamic_cast<UI_RadioButton*>(children.ChildGet(i));
    if (button != nullptr && button->GetValue()) return button;
  }
  return nullptr;
}

// Scroll view.

UI_ScrollView::UI_ScrollView(int flags, ui::UI_SubView* contentView)
    : mFlags(flags), mContentView(contentView), mScrollBarX(new UI_ScrollBar()), mScrollBarY(new UI_ScrollBar()) {
  // The content view is optional, but both scroll bars are always added, after the content.
  if (mContentView) UI_GetContainer().ChildPushBack(mContentView.get());
  UI_GetContainer().ChildPushBack(mScrollBarX.get());
  UI_GetContainer().ChildPushBack(mScrollBarY.get());
}

UI_ScrollView::~UI_ScrollView() = default;

ui::RectF UI_ScrollView::GetViewableRectF() const {
  const ui::RectF bounds = UI_GetLocalRectF(false);
  // The viewable area starts at the origin and has the view's own size, whatever the view's
  // position in its parent.
  return {0, 0, bounds.width, bounds.height};
}

ui::RectF UI_ScrollView::GetViewedContentRectF() const {
  const ui::RectF viewable = GetViewableRectF();
  // A scale of zero or less counts as 1. A width of 200 at scale 2 shows 100 content units.
  const float scale = mScale > 0 ? mScale : 1;
  return {mScrollPosition.x, mScrollPosition.y, viewable.width / scale, viewable.height / scale};
}

namespace {

// The least move of a viewed span [start, start + size) that shows [low, low + length).
float ScrollToShow(float start, float size, float low, float length) {
  // The target is aligned to the start when it is larger than the span or lies before it. With a
  // span of 10 to 30 and a target of 25 to 35, the span moves to start at 15.
  if (length > size || low < start) return low;
  if (low + length > start + size) return low + length - size;
  return start;
}

}  // namespace

void UI_ScrollView::ScrollIntoView(const ui::RectF& rect, bool flag) {
  mLastScrollIntoViewFlag = flag;
  const ui::RectF viewed = GetViewedContentRectF();
  // Each axis moves on its own, and only as far as it must.
  mScrollPosition.x = ScrollToShow(viewed.left, viewed.width, rect.left, rect.width);
  mScrollPosition.y = ScrollToShow(viewed.top, viewed.height, rect.top, rect.height);
  // Without this call the scroll bars would keep showing the old position.
  Update();
}

void UI_ScrollView::Update() {
  const ui::RectF viewed = GetViewedContentRectF();
  // Each bar's range is the content extent on its axis, and its value pair is the currently viewed
  // span within it.
  mScrollBarX->SetValueRange(mContentRect.left, mContentRect.left + mContentRect.width);
  mScrollBarX->SetNumericValuePair(viewed.left, viewed.left + viewed.width);
  mScrollBarY->SetValueRange(mContentRect.top, mContentRect.top + mContentRect.height);
  mScrollBarY->SetNumericValuePair(viewed.top, viewed.top + viewed.height);
}

// Search box.

void UI_SearchBox::SetSearchToolTip() {
  zelcore::UTF16String text;
  const auto addLine = [&text](const zelcore::UTF16String& line) {
    if (!text.empty()) text += u'\n';
    text += line;
  };
  // Search history lines come first, then saved searches, one per line; with neither list, the
  // tooltip is set to empty text.
  if (mSearchHistory)
    for (const zelcore::UTF16String& search : *mSearchHistory) addLine(search);
  if (mSavedSearches)
    for (const zelcore::UTF16String& search : *mSavedSearches) addLine(search);
  UI_SetToolTip(text, UI_GetToolTipWidth());
}

// Text edit.

void UI_TextEdit::SetStringValue(const zelcore::UTF16String& text) {
  mText = text;
  // Setting the text leaves an empty selection, with the caret after the last character.
  mSelectionStart = mSelectionEnd = mText.size();
}

void UI_TextEdit::SetSelection(std::size_t start, std::size_t end) {
  // The end is clamped to the text length and the start to the end: with 5 characters, (2, 9)
  // gives 2 to 5, and (7, 3) gives 3 to 3.
  end = std::min(end, mText.size());
  mSelectionStart = std::min(start, end);
  mSelectionEnd = end;
}

// Splitter.

void UI_SplitterView::ReplacePane(ui::UI_NodeP& pane, ui::UI_Node* view) {
  if (pane.get() == view) return;
  // A view moves from the other side rather than being on both.
  ui::UI_NodeP& other = &pane == &mTopLeft ? mBottomRight : mTopLeft;
  if (view != nullptr && other.get() == view) other.reset();
  // The old pane leaves the container and the new one is added, so the children follow the two
  // panes.
  if (pane) UI_GetContainer().ChildRemove(pane.get());
  pane = view;
  if (pane) UI_GetContainer().ChildPushBack(pane.get());
}

float UI_SplitterView::DragSplit(float proposed) {
  // The view is held, and the validator is called through a copy, so the validator may release the
  // view or replace mValidate while it runs.
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(this);
  float split = proposed;
  if (mValidate) {
    const SplitValidationFunction validate = mValidate;
    split = validate(proposed);
  }
  // The stored fraction is the validated value, or the proposed one when there is no validator.
  mFraction = split;
  return split;
}

// Arrangement view.

void UI_ArrangementView::UI_LayoutChildren(int first, int second, int third, int fourth) {
  // Only the call count and its last arguments are recorded; no child is moved.
  ++mLayoutCount;
  mLastLayoutValues = std::array<int, 4>{first, second, third, fourth};
}

// Section view.

UI_SectionView::UI_SectionView(const zelcore::UTF16String& label, bool option)
    : mLabel(label), mOption(option), mCustomLabelView(new ui::UI_SubView()) {
  // The custom label view is always a child but starts hidden; SetShowCustomLabelView only toggles
  // whether it is shown.
  mCustomLabelView->UI_Show(false);
  UI_GetContainer().ChildPushBack(mCustomLabelView.get());
}

void UI_SectionView::SetOpened(bool opened) {
  // Setting the same state again calls no callbacks.
  if (opened == mOpened) return;
  mOpened = opened;
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(this);
  // Callbacks run from a copy, so any added during the round are first called on the next change.
  const std::vector<OpenedStateChangedCallback> callbacks = mCallbacks;
  for (const OpenedStateChangedCallback& callback : callbacks) callback(this);
}

void UI_SectionView::AddOpenedStateChangedCallback(OpenedStateChangedCallback callback) {
  // Empty callbacks are dropped, so every stored callback can be called.
  if (callback) mCallbacks.push_back(std::move(callback));
}

void UI_SectionView::SetShowCustomLabelView(bool show) {
  mShowCustomLabelView = show;
  mCustomLabelView->UI_Show(show);
}

}  // namespace zelui::controls
