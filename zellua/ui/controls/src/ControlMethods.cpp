// The method tables of the control wrappers, each row a Lua method (see zellua/ui/MethodRows.h):
// most call one toolkit member; a body here does the rest (list-box positions, callbacks kept as
// Lua references, checkbox states, alignments, responses, the radio group's selection, drawing
// children and the dialog's modal methods). The list box's position methods and SetResponse
// convert their control before they read their numbers.
#include <cmath>
#include <cstddef>
#include <memory>

#include "zellua/binding/LuaRef.h"
#include "zellua/binding/Text.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/ui/MethodRows.h"
#include "zelui/NodeManager.h"
#include "zelui/controls/Controls.h"
#include "zelui/ui/OS_Window.h"
#include "zelui/ui/UI_SubView.h"

namespace zellua::ui {

namespace {

using namespace rows;
using namespace zelui::controls;
using zelui::ui::UI_Dialog;
using zelui::ui::UI_SubView;

// A Lua function kept by a toolkit callback; callbacks are copied, the reference is shared. A
// callback holds its control and its function while the function runs: the function may release
// the control or replace the callback.
using SharedRef = std::shared_ptr<const binding::LuaRef>;

// Moves the function's reference into a shared pointer to const. Each callback lambda captures
// that pointer, so copies of a callback share one reference, and the reference lives until the
// last holder releases it.
SharedRef Share(binding::LuaRef function) { return std::make_shared<const binding::LuaRef>(std::move(function)); }

// List box. Positions are 1-based; one below 1 or past the last row reaches nothing (InsertItem
// also takes the place after the last row). The list is converted before its position is read.

// The 0-based row for a 1-based position, or -1 when there is no such row. `extra` admits the
// place right after the last row.
std::ptrdiff_t RowOf(const UI_ListBox& list, lua_Number position, std::ptrdiff_t extra = 0) {
  // Subtracting 1 turns a 1-based position into a 0-based row; a fallback of 0 becomes row -1,
  // which reaches nothing. For example, position 1 gives row 0 and position 0 gives row -1.
  const auto row = binding::ClampToInteger<std::ptrdiff_t>(position, 0) - 1;
  // With 3 rows, positions 1 to 3 give rows 0 to 2. Position 4 gives row 3, which is accepted only
  // when `extra` is 1, so InsertItem can place a row after the last one. Position 5 gives -1
  // either way.
  return row >= 0 && row < list.CountItems() + extra ? row : -1;
}

using List = Control<UI_ListBox, kConvertFirst>;

// An out-of-range position inserts nothing and raises no error. The method returns no Lua values
// either way.
int InsertItem(lua_State*, UI_ListBox& list, double position, const zelcore::UTF16String& text) {
  const std::ptrdiff_t row = RowOf(list, position, 1);
  if (row >= 0) list.InsertItem(row, text);
  return 0;
}

// Pushes a single table that lists the selected rows as 1-based positions, so rows {0, 2} come
// back as {1, 3}. With no selection the result is an empty table, not nil.
int GetSelectedItems(lua_State* L, UI_ListBox& list) {
  const auto selected = list.GetSelectedItems();
  // Preallocates the array part to the number of selected rows, with no hash part.
  lua_createtable(L, static_cast<int>(selected.size()), 0);
  int index = 0;
  for (const std::ptrdiff_t row : selected) {
    lua_pushnumber(L, static_cast<lua_Number>(row + 1));
    // The number just pushed sits on top, so the table is at -2. lua_rawseti stores the number and
    // pops it. `index` is incremented first, so the array starts at 1.
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

// Returns no values for a position that reaches no row. Otherwise PushNodeOrNothing decides what
// comes back for the row's item.
int GetItem(lua_State* L, UI_ListBox& list, double position) {
  const std::ptrdiff_t row = RowOf(list, position);
  return row < 0 ? 0 : PushNodeOrNothing(L, list.GetItem(row));
}

// SelectItem(position [, exclusive [, scrollIntoView]]): each flag true unless given.
int SelectItem(lua_State*, UI_ListBox& list, double position, bool exclusive, bool scroll) {
  // An invalid position is ignored without error. Both flags reach the toolkit call only for a
  // real row.
  const std::ptrdiff_t row = RowOf(list, position);
  if (row >= 0) list.SelectItem(row, exclusive, scroll);
  return 0;
}

// SetCheckboxState(position, state): 0 unchecked, 1 checked, anything else mixed.
int SetCheckboxState(lua_State*, UI_ListBox& list, double position, double state) {
  // A position that reaches no row leaves every checkbox as it was.
  const std::ptrdiff_t row = RowOf(list, position);
  if (row < 0) return 0;
  // -1 is passed as the fallback, so a value that gives no integer falls through to the mixed
  // state. For example, 0 gives unchecked, 1 gives checked, and 2 or -1 gives mixed.
  const auto code = binding::ClampToInteger<int>(state, -1);
  list.SetCheckboxState(row, code == 0 ? kCheckboxUnchecked : code == 1 ? kCheckboxChecked : kCheckboxMixed);
  return 0;
}

int GetCheckboxState(lua_State* L, UI_ListBox& list, double position) {
  const std::ptrdiff_t row = RowOf(list, position);
  // Only the unchecked state reads as false, so a mixed checkbox reads as true. Setting state 2
  // and then reading therefore returns true, not 2. An invalid position returns no values.
  return row < 0 ? 0 : Bool::Push(L, list.GetCheckboxState(row) != kCheckboxUnchecked);
}

// The function is called without arguments after the user changed the selection.
int SetItemSelectedCallback(lua_State*, UI_ListBox& list, binding::LuaRef function) {
  // The modifier flags are ignored, and the function receives nothing from this callback.
  list.SetItemSelectedCallback([shared = Share(std::move(function))](UI_ListBox* selecting, zelui::ui::ModifierFlags) {
    // Copies the shared pointer into a local before calling. If the Lua function replaces the
    // callback and destroys this lambda's capture, the reference still lives until Call returns.
    const SharedRef keep = shared;
    // Keeps the list box alive for the whole call, because the Lua function may release its
    // wrapper.
    const auto hold = HoldNode(selecting);
    // NodeSite names the function and the control for this call.
    keep->Call(NodeSite("the item-selected function", selecting));
  });
  return 0;
}

// The function is called without arguments when the row's checkbox asks for notification.
int SetRequestCheckboxNotify(lua_State*, UI_ListBoxItem& item, binding::LuaRef function) {
  // The new checkbox state passed by the toolkit is ignored. The Lua function can read the state
  // through the list box if it needs it.
  item.SetRequestCheckboxNotify([shared = Share(std::move(function))](UI_ListBoxItem* asking, CheckboxState) {
    // Same reason as the list box callback: the local copy outlives a replacement of the callback
    // made from inside the function.
    const SharedRef keep = shared;
    const auto hold = HoldNode(asking);
    keep->Call(NodeSite("the checkbox-notify function", asking));
  });
  return 0;
}

// Other controls.

// SetAlignment(name): "right" 2, "center" 1, anything else 0.
int SetAlignment(lua_State*, UI_HotTextNumber& number, const std::string& alignment) {
  // The comparison is exact and case-sensitive, so "Right" or "middle" gives 0.
  number.SetAlignment(alignment == "right" ? 2 : alignment == "center" ? 1 : 0);
  return 0;
}

// SetValueString(text): chosen with notification, which runs the change functions.
int SetValueString(lua_State*, UI_Popup& popup, const zelcore::UTF16String& text) {
  // The second argument `true` is the notification request that makes the change functions run.
  popup.SetValueString(text, true);
  return 0;
}

// A new radio-button wrapper for the selected button; nothing when none is selected.
int GetSelectedRadioButton(lua_State* L, UI_RadioGroup& group) {
  // The toolkit returns a raw pointer, and null means no button is selected.
  UI_RadioButton* button = group.GetSelectedRadioButton();
  if (button == nullptr) return 0;
  // Builds a fresh wrapper on each call, so two calls for the same button give two distinct
  // userdata.
  CreateAndPushControlWrapper<LuaRadioButtonWrapper>(L, UI_NodeP(button));
  return 1;
}

// Each change of the opened state calls the function with a new wrapper of the section.
int AddOpenedStateChangedCallback(lua_State*, UI_SectionView& view, binding::LuaRef function) {
  // The lambda receives the section itself; the function, the hold and the wrapper it pushes all
  // use that pointer.
  view.AddOpenedStateChangedCallback([shared = Share(std::move(function))](UI_SectionView* section) {
    const SharedRef keep = shared;
    const auto hold = HoldNode(section);
    // The second argument to Call pushes the call's arguments and returns their count; here it is
    // one new section wrapper.
    keep->Call(NodeSite("the opened-state function", section), [section](lua_State* state) {
      CreateAndPushControlWrapper<LuaUI_SectionViewWrapper>(state, UI_NodeP(section));
      return 1;
    });
  });
  return 0;
}

// The function sees each proposed split and returns the one to use; a failed call or a result
// that is no number (a numeric string neither) or is NaN leaves the proposed split.
int SetSplitValidationFunction(lua_State*, UI_SplitterView& view, binding::LuaRef function) {
  // The splitter is captured as a raw pointer, and HoldNode keeps it alive while the Lua function
  // runs.
  view.SetSplitValidationFunction([shared = Share(std::move(function)), splitter = &view](float proposed) {
    const SharedRef keep = shared;
    const auto hold = HoldNode(splitter);
    // Starting from the proposed value means the split stays unchanged when the result reader
    // never runs.
    float split = proposed;
    // The arguments are: a site label, a pusher that passes the proposed split, one expected
    // result, and a reader that runs on the returned value.
    keep->Call(
        NodeSite("the split validation function", splitter),
        [proposed](lua_State* on) {
          lua_pushnumber(on, proposed);
          return 1;
        },
        1,
        [&split, proposed](lua_State* on) {
          // lua_type is checked instead of conversion, so a string such as "0.3" is refused and
          // the proposed value is kept.
          const lua_Number result = lua_type(on, -1) == LUA_TNUMBER ? lua_tonumber(on, -1) : proposed;
          // For example, if 0.5 is proposed and the function returns 0.3, the split is 0.3. If it
          // returns 0/0, it stays 0.5. The double is narrowed to float here.
          split = std::isnan(result) ? proposed : static_cast<float>(result);
        });
    return split;
  });
  return 0;
}

// UI_DispatchDrawToChild(child, context): nothing for a context out of scope. The view, the child
// and the context are held while the child's drawing hooks run.
int DispatchDrawToChild(lua_State*, UI_SubView& view, const HeldNode<UI_Node>& child,
                        const limner::HeldContext& context) {
  // An empty held context skips the dispatch silently. Otherwise the child's raw pointer and the
  // dereferenced context go to the toolkit.
  if (context) view.UI_DispatchDrawToChild(child.get(), *context);
  return 0;
}

// Laying out resizes the children, whose size hooks may run.
int LayoutChildren(lua_State*, UI_ArrangementView& view) {
  // All four arguments are passed as 0.
  view.UI_LayoutChildren(0, 0, 0, 0);
  return 0;
}

// Dialogs.

// SetButtons(ok, cancel): both must be wrappers.
int SetButtons(lua_State*, UI_Dialog& dialog, UI_Node* ok, UI_Node* cancel) {
  // A null node clears the button. Any other node goes through NonOptionalDynamicCast to UI_Button
  // before it is set.
  dialog.SetOkButton(ok != nullptr ? zelcore::utility::NonOptionalDynamicCast<UI_Button>(ok) : nullptr);
  // Same handling for the cancel button, done independently, so one button can be cleared while
  // the other is set.
  dialog.SetCancelButton(cancel != nullptr ? zelcore::utility::NonOptionalDynamicCast<UI_Button>(cancel) : nullptr);
  return 0;
}

// SetResponse(code): 1 and 0 stand, anything else is -1.
int SetResponse(lua_State*, UI_Dialog& dialog, double response) {
  // -1 is the fallback for a number that gives no integer. For example, 1 and 0 pass through,
  // while 2, -5 or NaN all become -1.
  const auto code = binding::ClampToInteger<int>(response, -1);
  dialog.SetResponse(code == 1 || code == 0 ? code : -1);
  return 0;
}

int PushModalWindow(lua_State*, UI_Dialog& dialog) {
  // The dialog is passed by address to the node manager's single instance, which holds it while it
  // is modal.
  zelui::ui::UI_NodeManager::Get()->PushModalWindow(&dialog);
  return 0;
}

int PopModalWindow(lua_State*, UI_Dialog& dialog) {
  // Uses the same manager instance as PushModalWindow, so both calls act on one modal stack.
  zelui::ui::UI_NodeManager::Get()->PopModalWindow(&dialog);
  return 0;
}

}  // namespace

// Each table ends with a {nullptr, nullptr} row, the terminator that Lua's registration functions
// expect. Set rows call a setter with the listed argument converters. Get rows push the getter's
// result with the listed converter.
const luaL_Reg LuaTextControlBaseWrapper::methods[] = {
    {"SetLabelText", Set<UI_TextControlBase, &UI_TextControlBase::SetLabelText, Text>},
    {"GetLabelText", Get<UI_TextControlBase, &UI_TextControlBase::GetLabelText, TextResult>},
    {"SetFontSizeId", Set<UI_TextControlBase, &UI_TextControlBase::SetFontSizeId, Int>},
    {"GetLabelTextRect", Get<UI_TextControlBase, &UI_TextControlBase::GetLabelTextRect, RectResult>},
    {"SetTextAlignment", Set<UI_TextControlBase, &UI_TextControlBase::SetTextAlignment, Int>},
    {nullptr, nullptr}};

// The FlagTrue setters take true when their argument is omitted, so SetValue() with no argument
// sets the value.
const luaL_Reg LuaUI_ButtonWrapper::methods[] = {
    {"SetValue", Set<UI_Button, &UI_Button::SetValue, FlagTrue>},
    {"GetValue", Get<UI_Button, &UI_Button::GetValue, Bool>},
    {"SetDisplayContainerNever", Set<UI_Button, &UI_Button::SetDisplayContainerNever, FlagTrue>},
    {"ShouldDisplayContainerNever", Get<UI_Button, &UI_Button::ShouldDisplayContainerNever, Bool>},
    {"SetDisplayContainerAlways", Set<UI_Button, &UI_Button::SetDisplayContainerAlways, FlagTrue>},
    {"ShouldDisplayContainerAlways", Get<UI_Button, &UI_Button::ShouldDisplayContainerAlways, Bool>},
    {"SetDisplayBorderNever", Set<UI_Button, &UI_Button::SetDisplayBorderNever, FlagTrue>},
    {"ShouldDisplayBorderNever", Get<UI_Button, &UI_Button::ShouldDisplayBorderNever, Bool>},
    {"SetDisplayBorderAlways", Set<UI_Button, &UI_Button::SetDisplayBorderAlways, FlagTrue>},
    {"ShouldDisplayBorderAlways", Get<UI_Button, &UI_Button::ShouldDisplayBorderAlways, Bool>},
    {"SetDisplayChromelessNormalState", Set<UI_Button, &UI_Button::SetDisplayChromelessNormalState, FlagTrue>},
    {"ShouldDisplayChromelessNormalState", Get<UI_Button, &UI_Button::ShouldDisplayChromelessNormalState, Bool>},
    {"SetInsetUndrawnSpace", Set<UI_Button, &UI_Button::SetInsetUndrawnSpace, FlagTrue>},
    {"ShouldInsetUndrawnSpace", Get<UI_Button, &UI_Button::ShouldInsetUndrawnSpace, Bool>},
    {"SetDrawInnerBevelOutline", Set<UI_Button, &UI_Button::SetDrawInnerBevelOutline, FlagTrue>},
    {"ShouldDrawInnerBevelOutline", Get<UI_Button, &UI_Button::ShouldDrawInnerBevelOutline, Bool>},
    {"SetChangeFocusOnClick", Set<UI_Button, &UI_Button::SetChangeFocusOnClick, FlagTrue>},
    {"GetChangeFocusOnClick", Get<UI_Button, &UI_Button::GetChangeFocusOnClick, Bool>},
    {"SetNotificationOnMouseDown", Set<UI_Button, &UI_Button::SetNotificationOnMouseDown, FlagTrue>},
    {"GetNotificationOnMouseDown", Get<UI_Button, &UI_Button::GetNotificationOnMouseDown, Bool>},
    {"SetSpringLoaded", Set<UI_Button, &UI_Button::SetSpringLoaded, FlagTrue>},
    {"SetContentOffset", Set<UI_Button, &UI_Button::SetContentOffset, Point>},
    {"SetCornerRadius", Set<UI_Button, &UI_Button::SetCornerRadius, Float>},
    {"GetCornerRadius", Get<UI_Button, &UI_Button::GetCornerRadius, Number>},
    {"SetStrokeSizes", Set<UI_Button, &UI_Button::SetStrokeSizes, Float, Float>},
    {"GetStrokeSizes", Get<UI_Button, &UI_Button::GetStrokeSizes, Pair>},
    {nullptr, nullptr}};

// A single method is registered for text buttons.
const luaL_Reg LuaUI_TextButtonWrapper::methods[] = {
    {"SetTextIndent", Set<UI_TextButton, &UI_TextButton::SetTextIndent, Float>}, {nullptr, nullptr}};

const luaL_Reg LuaUI_DisclosureButtonWrapper::methods[] = {
    {"SetTwirlDuration", Set<UI_DisclosureTriangleButton, &UI_DisclosureTriangleButton::SetTwirlDuration, Float>},
    {nullptr, nullptr}};

const luaL_Reg LuaUI_PictureButtonWrapper::methods[] = {
    {"SetImageBaseName", Set<UI_PictureButton, &UI_PictureButton::SetImageBaseName, Name>}, {nullptr, nullptr}};

// SetChecked() with no argument checks the box, because the flag defaults to true.
const luaL_Reg LuaCheckboxWrapper::methods[] = {{"IsChecked", Get<UI_Checkbox, &UI_Checkbox::IsChecked, Bool>},
                                                {"SetChecked", Set<UI_Checkbox, &UI_Checkbox::SetChecked, FlagTrue>},
                                                {nullptr, nullptr}};

const luaL_Reg LuaRadioButtonWrapper::methods[] = {
    {"SetValue", Set<UI_RadioButton, &UI_RadioButton::SetValue, FlagTrue>},
    {"GetValue", Get<UI_RadioButton, &UI_RadioButton::GetValue, Bool>},
    {nullptr, nullptr}};

// Goes through the body above, which returns a new wrapper or nothing.
const luaL_Reg LuaRadioGroupWrapper::methods[] = {
    {"GetSelectedRadioButton", Method<Control<UI_RadioGroup>, GetSelectedRadioButton>}, {nullptr, nullptr}};

const luaL_Reg LuaUI_HotTextButtonWrapper::methods[] = {
    {"SetText", Set<UI_HotTextButton, &UI_HotTextButton::SetText, Text>},
    {"SetCustomFontSize", Set<UI_HotTextButton, &UI_HotTextButton::SetCustomFontSize, Float>},
    {nullptr, nullptr}};

// The Lua names differ from the toolkit's here: GetNumericValue and SetNumericValue reach GetValue
// and SetValue. The numeric setters take Double, whereas the knob and slider below take Float.
// SetAlignment goes through the name mapping above.
const luaL_Reg LuaUI_HotTextNumberWrapper::methods[] = {
    {"GetNumericValue", Get<UI_HotTextNumber, &UI_HotTextNumber::GetValue, Number>},
    {"SetNumericValue", Set<UI_HotTextNumber, &UI_HotTextNumber::SetValue, Double>},
    {"SetMinValue", Set<UI_HotTextNumber, &UI_HotTextNumber::SetMinValue, Double>},
    {"SetMaxValue", Set<UI_HotTextNumber, &UI_HotTextNumber::SetMaxValue, Double>},
    {"SetNumericInput", Set<UI_HotTextNumber, &UI_HotTextNumber::SetNumericInput, FlagTrue>},
    {"GetNumericInput", Get<UI_HotTextNumber, &UI_HotTextNumber::GetNumericInput, Bool>},
    {"SetDecimalPlaces", Set<UI_HotTextNumber, &UI_HotTextNumber::SetDecimalPlaces, Int>},
    {"GetIncrement", Get<UI_HotTextNumber, &UI_HotTextNumber::GetIncrement, Number>},
    {"SetIncrement", Set<UI_HotTextNumber, &UI_HotTextNumber::SetIncrement, Double>},
    {"SetAlignment", Method<Control<UI_HotTextNumber>, SetAlignment, Name>},
    {"SetCustomFontSize", Set<UI_HotTextNumber, &UI_HotTextNumber::SetCustomFontSize, Float>},
    {"IsEditingInPlace", Get<UI_HotTextNumber, &UI_HotTextNumber::IsEditingInPlace, Bool>},
    {nullptr, nullptr}};

// The knob's value, minimum and maximum are all passed as Float.
const luaL_Reg LuaUI_KnobWrapper::methods[] = {
    {"GetNumericValue", Get<UI_Knob, &UI_Knob::GetNumericValue, Number>},
    {"SetNumericValue", Set<UI_Knob, &UI_Knob::SetNumericValue, Float>},
    {"SetMinValue", Set<UI_Knob, &UI_Knob::SetMinValue, Float>},
    {"SetMaxValue", Set<UI_Knob, &UI_Knob::SetMaxValue, Float>},
    {nullptr, nullptr}};

const luaL_Reg LuaUI_SliderWrapper::methods[] = {
    {"GetNumericValue", Get<UI_Slider, &UI_Slider::GetNumericValue, Number>},
    {"SetNumericValue", Set<UI_Slider, &UI_Slider::SetNumericValue, Float>},
    {"GetExtent", Get<UI_Slider, &UI_Slider::GetExtent, Pair>},
    {"SetExtent", Set<UI_Slider, &UI_Slider::SetExtent, Float, Float>},
    {nullptr, nullptr}};

// DoScroll takes two Flag arguments, which do not default to true as the FlagTrue ones do,
// followed by an Int.
const luaL_Reg LuaUI_ScrollBarWrapper::methods[] = {
    {"GetValueRange", Get<UI_ScrollBar, &UI_ScrollBar::GetValueRange, Pair>},
    {"GetNumericValuePair", Get<UI_ScrollBar, &UI_ScrollBar::GetNumericValuePair, Pair>},
    {"SetNumericValuePair", Set<UI_ScrollBar, &UI_ScrollBar::SetNumericValuePair, Float, Float>},
    {"GetExtent", Get<UI_ScrollBar, &UI_ScrollBar::GetExtent, Pair>},
    {"SetExtent", Set<UI_ScrollBar, &UI_ScrollBar::SetExtent, Float, Float>},
    {"DoScroll", Set<UI_ScrollBar, &UI_ScrollBar::DoScroll, Flag, Flag, Int>},
    {nullptr, nullptr}};

// ScrollIntoView takes a rectangle plus a flag that defaults to true. Update takes no arguments.
// The content view and scroll bars come back through NodeResult.
const luaL_Reg LuaUI_ScrollViewWrapper::methods[] = {
    {"GetContentView", Get<UI_ScrollView, &UI_ScrollView::GetContentView, NodeResult>},
    {"GetContentRectF", Get<UI_ScrollView, &UI_ScrollView::GetContentRectF, RectResult>},
    {"SetContentRectF", Set<UI_ScrollView, &UI_ScrollView::SetContentRectF, Rect>},
    {"GetViewableRectF", Get<UI_ScrollView, &UI_ScrollView::GetViewableRectF, RectResult>},
    {"GetViewedContentRectF", Get<UI_ScrollView, &UI_ScrollView::GetViewedContentRectF, RectResult>},
    {"ScrollIntoView", Set<UI_ScrollView, &UI_ScrollView::ScrollIntoView, Rect, FlagTrue>},
    {"GetScale", Get<UI_ScrollView, &UI_ScrollView::GetScale, Number>},
    {"SetScale", Set<UI_ScrollView, &UI_ScrollView::SetScale, Float>},
    {"GetScrollBarX", Get<UI_ScrollView, &UI_ScrollView::GetScrollBarX, NodeResult>},
    {"GetScrollBarY", Get<UI_ScrollView, &UI_ScrollView::GetScrollBarY, NodeResult>},
    {"GetScrollBarSize", Get<UI_ScrollView, &UI_ScrollView::GetScrollBarSize, Number>},
    {"SetScrollBarSize", Set<UI_ScrollView, &UI_ScrollView::SetScrollBarSize, Float>},
    {"Update", Set<UI_ScrollView, &UI_ScrollView::Update>},
    {nullptr, nullptr}};

// Every size limit is set as Int and read back as Number.
const luaL_Reg LuaUI_SearchBoxWrapper::methods[] = {
    {"SetStringValue", Set<UI_SearchBox, &UI_SearchBox::SetStringValue, Text>},
    {"GetStringValue", Get<UI_SearchBox, &UI_SearchBox::GetStringValue, TextResult>},
    {"SetGhostText", Set<UI_SearchBox, &UI_SearchBox::SetGhostText, Text>},
    {"SetSearchHistoryMaxSize", Set<UI_SearchBox, &UI_SearchBox::SetSearchHistoryMaxSize, Int>},
    {"GetSearchHistoryMaxSize", Get<UI_SearchBox, &UI_SearchBox::GetSearchHistoryMaxSize, Number>},
    {"SetSavedSearchMaxSize", Set<UI_SearchBox, &UI_SearchBox::SetSavedSearchMaxSize, Int>},
    {"GetSavedSearchMaxSize", Get<UI_SearchBox, &UI_SearchBox::GetSavedSearchMaxSize, Number>},
    {"SetSearchHistoryDisplayMaxSize", Set<UI_SearchBox, &UI_SearchBox::SetSearchHistoryDisplayMaxSize, Int>},
    {"GetSearchHistoryDisplayMaxSize", Get<UI_SearchBox, &UI_SearchBox::GetSearchHistoryDisplayMaxSize, Number>},
    {nullptr, nullptr}};

// SelectAll is a Set row with no arguments.
const luaL_Reg LuaTextEditWrapper::methods[] = {
    {"SelectAll", Set<UI_TextEdit, &UI_TextEdit::SelectAll>},
    {"SetStringValue", Set<UI_TextEdit, &UI_TextEdit::SetStringValue, Text>},
    {"GetStringValue", Get<UI_TextEdit, &UI_TextEdit::GetStringValue, TextResult>},
    {"SetCustomFontSize", Set<UI_TextEdit, &UI_TextEdit::SetCustomFontSize, Float>},
    {nullptr, nullptr}};

const luaL_Reg LuaStaticTextWrapper::methods[] = {
    {"SetStringValue", Set<UI_StaticText, &UI_StaticText::SetStringValue, Text>},
    {"GetStringValue", Get<UI_StaticText, &UI_StaticText::GetStringValue, TextResult>},
    {"SetCustomTextColor", Set<UI_StaticText, &UI_StaticText::SetCustomTextColor, Colour>},
    {"SetCustomFontSize", Set<UI_StaticText, &UI_StaticText::SetCustomFontSize, Float>},
    {nullptr, nullptr}};

const luaL_Reg LuaUI_StaticImageWrapper::methods[] = {
    {"SetImageName", Set<UI_StaticImage, &UI_StaticImage::SetImageName, Name>},
    {"GetAlpha", Get<UI_StaticImage, &UI_StaticImage::GetAlpha, Number>},
    {"SetAlpha", Set<UI_StaticImage, &UI_StaticImage::SetAlpha, Float>},
    {nullptr, nullptr}};

// SetValueString goes through the body above, which notifies. AddItem and DeleteAllItems call the
// toolkit directly.
const luaL_Reg LuaUI_PopupWrapper::methods[] = {
    {"AddItem", Set<UI_Popup, &UI_Popup::AddItem, Text>},
    {"DeleteAllItems", Set<UI_Popup, &UI_Popup::DeleteAllItems>},
    {"GetValueString", Get<UI_Popup, &UI_Popup::GetValueString, TextResult>},
    {"SetValueString", Method<Control<UI_Popup>, SetValueString, Text>},
    {"GetTightMargins", Get<UI_Popup, &UI_Popup::GetTightMargins, Bool>},
    {"SetTightMargins", Set<UI_Popup, &UI_Popup::SetTightMargins, FlagTrue>},
    {nullptr, nullptr}};

// UI_DispatchDrawToChild takes a held wrapper for the child and a context, converted by
// HeldWrapper and Context.
const luaL_Reg LuaUI_SubViewWrapper::methods[] = {
    {"GetLayoutsChildren", Get<UI_SubView, &UI_SubView::GetLayoutsChildren, Bool>},
    {"SetLayoutsChildren", Set<UI_SubView, &UI_SubView::SetLayoutsChildren, FlagTrue>},
    {"GetLayoutBinding", Get<UI_SubView, &UI_SubView::GetLayoutBinding, Number>},
    {"SetLayoutBinding", Set<UI_SubView, &UI_SubView::SetLayoutBinding, Int>},
    {"UI_DispatchDrawToChild", Method<Control<UI_SubView>, DispatchDrawToChild, HeldWrapper, Context>},
    {nullptr, nullptr}};

const luaL_Reg LuaUI_ArrangementViewWrapper::methods[] = {
    {"UI_LayoutChildren", Method<Control<UI_ArrangementView>, LayoutChildren>}, {nullptr, nullptr}};

// SetOpened() with no argument opens the section. Callbacks registered here each receive a new
// section wrapper.
const luaL_Reg LuaUI_SectionViewWrapper::methods[] = {
    {"SetOpened", Set<UI_SectionView, &UI_SectionView::SetOpened, FlagTrue>},
    {"GetOpened", Get<UI_SectionView, &UI_SectionView::GetOpened, Bool>},
    {"SetDrawGradientHeader", Set<UI_SectionView, &UI_SectionView::SetDrawGradientHeader, FlagTrue>},
    {"GetDrawGradientHeader", Get<UI_SectionView, &UI_SectionView::GetDrawGradientHeader, Bool>},
    {"SetShowCustomLabelView", Set<UI_SectionView, &UI_SectionView::SetShowCustomLabelView, FlagTrue>},
    {"IsCustomLabelViewShown", Get<UI_SectionView, &UI_SectionView::IsCustomLabelViewShown, Bool>},
    {"SetHeaderHeight", Set<UI_SectionView, &UI_SectionView::SetHeaderHeight, Float>},
    {"GetHeaderHeight", Get<UI_SectionView, &UI_SectionView::GetHeaderHeight, Number>},
    {"GetCustomLabelView", Get<UI_SectionView, &UI_SectionView::GetCustomLabelView, NodeResult>},
    {"AddOpenedStateChangedCallback", Method<Control<UI_SectionView>, AddOpenedStateChangedCallback, Function>},
    {nullptr, nullptr}};

// The two child views are taken through the Wrapper converter. SetSplitValidationFunction goes
// through the body above, which keeps the proposed split when the result is unusable.
const luaL_Reg LuaUI_SplitterViewWrapper::methods[] = {
    {"SetSplitDirection", Set<UI_SplitterView, &UI_SplitterView::SetSplitDirection, Int>},
    {"GetSplitDirection", Get<UI_SplitterView, &UI_SplitterView::GetSplitDirection, Number>},
    {"SetSplitPercentage", Set<UI_SplitterView, &UI_SplitterView::SetSplitPercentage, Float>},
    {"GetSplitPercentage", Get<UI_SplitterView, &UI_SplitterView::GetSplitPercentage, Number>},
    {"SetTopLeftView", Set<UI_SplitterView, &UI_SplitterView::SetTopLeftView, Wrapper>},
    {"SetBottomRightView", Set<UI_SplitterView, &UI_SplitterView::SetBottomRightView, Wrapper>},
    {"SetSplitValidationFunction", Method<Control<UI_SplitterView>, SetSplitValidationFunction, Function>},
    {nullptr, nullptr}};

// Position-based methods go through the bodies above, which check RowOf. CountItems also gives the
// last valid position. SetSupportNoneSelected, SetShowCheckbox and SetDisplaysDivider use Flag, so
// an omitted argument does not mean true for them.
const luaL_Reg LuaUI_ListBoxWrapper::methods[] = {
    {"ClearItems", Set<UI_ListBox, &UI_ListBox::ClearItems>},
    {"InsertItem", Method<Control<UI_ListBox>, InsertItem, Double, Text>},
    {"AppendItem", Set<UI_ListBox, &UI_ListBox::AppendItem, Text>},
    {"CountItems", Get<UI_ListBox, &UI_ListBox::CountItems, Number>},
    {"GetSelectedItems", Method<List, GetSelectedItems>},
    {"GetItem", Method<List, GetItem, Double>},
    {"SelectItem", Method<List, SelectItem, Double, FlagTrue, FlagTrue>},
    {"DeselectAllItems", Set<UI_ListBox, &UI_ListBox::DeselectAllItems>},
    {"SetSupportNoneSelected", Set<UI_ListBox, &UI_ListBox::SetSupportNoneSelected, Flag>},
    {"SetIndicateFocus", Set<UI_ListBox, &UI_ListBox::SetIndicateFocus, FlagTrue>},
    {"SetDisplayBorder", Set<UI_ListBox, &UI_ListBox::SetDisplayBorder, FlagTrue>},
    {"SetItemSelectedCallback", Method<Control<UI_ListBox>, SetItemSelectedCallback, Function>},
    {"SetCheckboxState", Method<List, SetCheckboxState, Double, Double>},
    {"GetCheckboxState", Method<List, GetCheckboxState, Double>},
    {"SetShowCheckbox", Set<UI_ListBox, &UI_ListBox::SetShowCheckbox, Flag>},
    {"GetShowCheckbox", Get<UI_ListBox, &UI_ListBox::GetShowCheckbox, Bool>},
    {"SetRowHeight", Set<UI_ListBox, &UI_ListBox::SetRowHeight, Float>},
    {"GetDisplaysDivider", Get<UI_ListBox, &UI_ListBox::GetDisplaysDivider, Bool>},
    {"SetDisplaysDivider", Set<UI_ListBox, &UI_ListBox::SetDisplaysDivider, Flag>},
    {"SetSelectionColor", Set<UI_ListBox, &UI_ListBox::SetSelectionColor, Int>},
    {nullptr, nullptr}};

// Init takes the item's text. Checkbox requests go through the body above.
const luaL_Reg LuaUI_ListBoxItemWrapper::methods[] = {
    {"Init", Set<UI_ListBoxItem, &UI_ListBoxItem::Init, Text>},
    {"GetItemLabel", Get<UI_ListBoxItem, &UI_ListBoxItem::GetItemLabel, NodeResult>},
    {"IsSelected", Get<UI_ListBoxItem, &UI_ListBoxItem::IsSelected, Bool>},
    {"SetRequestCheckboxNotify", Method<Control<UI_ListBoxItem>, SetRequestCheckboxNotify, Function>},
    {nullptr, nullptr}};

// SetResponse converts the dialog before reading its code, which is mapped to 1, 0 or -1.
// RunModal, DefaultCloseOk and DefaultCloseCancel take no arguments. PushModalWindow and
// PopModalWindow go to the node manager rather than the dialog.
const luaL_Reg LuaDialogWrapper::methods[] = {
    {"GetContainer", Get<UI_Dialog, &UI_Dialog::GetContainer, NodeResult>},
    {"SetButtons", Method<Control<UI_Dialog>, SetButtons, Wrapper, Wrapper>},
    {"SetInitialFocus", Set<UI_Dialog, &UI_Dialog::SetInitialFocus, Wrapper>},
    {"PushModalWindow", Method<Control<UI_Dialog>, PushModalWindow>},
    {"PopModalWindow", Method<Control<UI_Dialog>, PopModalWindow>},
    {"RunModal", Set<UI_Dialog, &UI_Dialog::RunModal>},
    {"GetResponse", Get<UI_Dialog, &UI_Dialog::GetResponse, Number>},
    {"SetResponse", Method<Control<UI_Dialog, kConvertFirst>, SetResponse, Double>},
    {"DefaultCloseOk", Set<UI_Dialog, &UI_Dialog::DefaultCloseOk>},
    {"DefaultCloseCancel", Set<UI_Dialog, &UI_Dialog::DefaultCloseCancel>},
    {nullptr, nullptr}};

// The divider has no methods of its own.
const luaL_Reg LuaDividerWrapper::methods[] = {{nullptr, nullptr}};

}  // namespace zellua::ui
