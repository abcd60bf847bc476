// The timecode control, its inline edit and its Lua methods.
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "zellua/binding/Assert.h"
#include "zellua/binding/LuaRef.h"
#include "zellua/binding/Text.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaHotTextTimecode.h"
#include "zellua/ui/MethodRows.h"

namespace zellua::controls {

namespace {
constexpr double kInitialValue = 0.0;
}  // namespace

TimecodeTextEdit::~TimecodeTextEdit() = default;

bool TimecodeTextEdit::UI_DoMouseEvent(UI_Node*, const zelui::ui::MouseEvent& event) {
  if (UI_IsDisabled() || event.action != zelui::ui::kMouseWheel || event.wheelDelta == 0) return false;
  SelectAll();
  return true;
}

// Setting the value shows it through the conversion, which holds the control while it runs: not
// yet, as nothing counts the control before its constructor returns.
UI_HotTextTimecode::UI_HotTextTimecode() {
  const ui::UncountedNode building(this);
  Reset();
}

UI_HotTextTimecode::UI_HotTextTimecode(std::shared_ptr<const ValueToString> valueToString,
                                       std::shared_ptr<const StringToValue> stringToValue)
    : mValueToString(std::move(valueToString)), mStringToValue(std::move(stringToValue)) {
  const ui::UncountedNode building(this);
  Reset();
}

UI_HotTextTimecode::~UI_HotTextTimecode() = default;

void UI_HotTextTimecode::Init() { Reset(); }

void UI_HotTextTimecode::Reset() {
  mMinimum = 0.0;
  mMaximum = kDefaultMaximum;
  SetValue(kInitialValue);
  SetMinValue(0.0);
  SetWantsKeyboardFocus(true);
  SetSuppressFocusDrawing(true);
}

void UI_HotTextTimecode::SetValueToStringFunction(std::shared_ptr<const ValueToString> function) {
  const auto hold = ui::HoldNode(this);
  mValueToString = std::move(function);
  if (IsEditingInPlace())
    UpdateEditFromValue();
  else
    UpdateStringFromValue();
}

void UI_HotTextTimecode::BeginInPlaceEdit(bool, int, const zelcore::UTF16String& initialText) {
  RemoveTimecodeTextEditControl(false);
  // A disabled control is not edited by the user: reported, and the edit goes on all the same.
  if (UI_IsDisabled()) {
    static bool sAssertSiteDisabled = false;
    binding::ReportAssertion(sAssertSiteDisabled, "!IsDisabled()", __FILE__, __LINE__, __PRETTY_FUNCTION__);
  }
  const auto hold = ui::HoldNode(this);
  const ChangeNotificationScope quiet(*this);
  const boost::intrusive_ptr<TimecodeTextEdit> edit(new TimecodeTextEdit());
  const zelui::ui::RectF bounds = UI_GetLocalRectF(false);
  edit->UI_SetLocalRectF({0, 0, bounds.width, bounds.height});
  UI_GetContainer().ChildPushBack(edit.get());
  edit->UI_Show(true);
  edit->UI_GainKeyboardFocus(kEditFocusReason);
  edit->SelectAll();
  if (initialText != kEditFromValue) {
    edit->SetValue(initialText);
    ContinueInteractiveChange(0);
    edit->SetSelection(initialText.size(), initialText.size());
  } else {
    UpdateEditFromValue();
    edit->SelectAll();
  }
  ListenToEdit(*edit);
}

// The conversions run Lua, which may release the control or replace the conversion: each holds
// the control and the function it calls until it is done.

void UI_HotTextTimecode::UpdateEditFromValue() {
  const auto hold = ui::HoldNode(this);
  const std::shared_ptr<const ValueToString> convert = mValueToString;
  const auto text = convert ? (*convert)(GetValue()) : std::nullopt;
  if (!text) return UI_HotTextNumber::UpdateEditFromValue();
  if (zelui::controls::UI_TextEdit* edit = GetInPlaceEdit()) edit->SetValue(*text);
}

void UI_HotTextTimecode::UpdateValueFromEdit() {
  const auto hold = ui::HoldNode(this);
  const std::shared_ptr<const StringToValue> convert = mStringToValue;
  const zelui::controls::UI_TextEdit* edit = GetInPlaceEdit();
  const auto converted =
      convert ? (*convert)(edit != nullptr ? edit->GetValue() : zelcore::UTF16String()) : std::nullopt;
  if (!converted) return UI_HotTextNumber::UpdateValueFromEdit();
  double value = *converted;
  if (value == kInvalidValue || std::isnan(value) || value == GetValue()) return;
  if (value > mMaximum) value = mMaximum;
  if (value < mMinimum) value = mMinimum;
  SetValue(value);
}

void UI_HotTextTimecode::UpdateStringFromValue() {
  const auto hold = ui::HoldNode(this);
  const std::shared_ptr<const ValueToString> convert = mValueToString;
  const auto text = convert ? (*convert)(GetValue()) : std::nullopt;
  if (!text) return UI_HotTextNumber::UpdateStringFromValue();
  if (*text != GetText()) SetText(*text, true);
}

}  // namespace zellua::controls

namespace zellua::ui {

namespace {

using controls::UI_HotTextTimecode;
using rows::Bool;
using rows::Control;
using rows::Double;
using rows::Function;
using rows::Get;
using rows::Method;
using rows::Number;
using rows::Set;

using SharedRef = std::shared_ptr<const binding::LuaRef>;

// The Lua function's text for the value: empty when the call fails or gives neither a string nor
// a number; none once the state is closed, so that the control formats the value itself.
std::optional<zelcore::UTF16String> CallValueToString(const binding::LuaRef& function, const UI_HotTextTimecode* control,
                                                      double value) {
  zelcore::UTF16String text;
  const binding::Outcome outcome = function.Call(
      NodeSite("the value-to-text function", control),
      [value](lua_State* L) {
        lua_pushnumber(L, value);
        return 1;
      },
      1, [&text](lua_State* L) { text = binding::ToText(L, -1); });
  if (!outcome.Ran()) return std::nullopt;
  return outcome.Done() ? text : zelcore::UTF16String();
}

// The Lua function's value for the text: -1 when the call fails or gives no number; none once the
// state is closed, so that the control reads the text itself.
std::optional<double> CallStringToValue(const binding::LuaRef& function, const UI_HotTextTimecode* control,
                                        const zelcore::UTF16String& text) {
  double value = UI_HotTextTimecode::kInvalidValue;
  const binding::Outcome outcome = function.Call(
      NodeSite("the text-to-value function", control), [&text](lua_State* L) { return binding::PushUTF8(L, text); }, 1,
      [&value](lua_State* L) {
        if (lua_type(L, -1) == LUA_TNUMBER) value = lua_tonumber(L, -1);
      });
  if (!outcome.Ran()) return std::nullopt;
  return outcome.Done() ? value : UI_HotTextTimecode::kInvalidValue;
}

// The conversion the control keeps knows the control by a plain pointer: the control owns it.
int SetValueToStringFunction(lua_State*, UI_HotTextTimecode& control, binding::LuaRef function) {
  const SharedRef shared = std::make_shared<const binding::LuaRef>(std::move(function));
  control.SetValueToStringFunction(std::make_shared<const UI_HotTextTimecode::ValueToString>(
      [shared, self = &control](double value) { return CallValueToString(*shared, self, value); }));
  return 0;
}

int SetStringToValueFunction(lua_State*, UI_HotTextTimecode& control, binding::LuaRef function) {
  const SharedRef shared = std::make_shared<const binding::LuaRef>(std::move(function));
  control.SetStringToValueFunction(std::make_shared<const UI_HotTextTimecode::StringToValue>(
      [shared, self = &control](const zelcore::UTF16String& text) { return CallStringToValue(*shared, self, text); }));
  return 0;
}

}  // namespace

const luaL_Reg LuaUI_HotTextTimecodeWrapper::methods[] = {
    {"GetNumericValue", Get<UI_HotTextTimecode, &UI_HotTextTimecode::GetValue, Number>},
    {"SetNumericValue", Set<UI_HotTextTimecode, &UI_HotTextTimecode::UpdateValue, Double>},
    {"SetValueToStringFunction", Method<Control<UI_HotTextTimecode>, SetValueToStringFunction, Function>},
    {"SetStringToValueFunction", Method<Control<UI_HotTextTimecode>, SetStringToValueFunction, Function>},
    {"IsEditingInPlace", Get<UI_HotTextTimecode, &UI_HotTextTimecode::IsEditingInPlace, Bool>},
    {"SetMinMax", Set<UI_HotTextTimecode, &UI_HotTextTimecode::SetMinMax, Double, Double>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
