// The popup window for scripts and its two methods.
#include "zellua/ui/LuaPopupWindow.h"

#include <optional>
#include <string>
#include <utility>

#include "os/Window.h"
#include "zelcore/Strings.h"
#include "zellua/binding/Text.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaEvents.h"

namespace zellua::ui {

using zelui::ui::OS_Window;
using zelui::ui::UI_NodeP;

LuaPopupWindow::LuaPopupWindow(lua_State* L, ::limner::SupplierInterface* supplier, bool floating)
    : LuaBindery(L), mFloating(floating), mSupplier(supplier) {
  const int level = os::CGWindowLevelForKey(floating ? os::kCGFloatingWindowLevelKey : os::kCGPopUpMenuWindowLevelKey);
  UI_CreateWindow(zelui::ui::RectF{100.0f, 100.0f, 320.0f, 240.0f}, 0, level, 0, "ZELMacPanelWindow");
  os::Window* window = GetPlatformWindow();
  window->SetHasShadow(true);
  if (window->RespondsToSetWorksWhenModal()) window->SetWorksWhenModal(true);
}

LuaPopupWindow::~LuaPopupWindow() = default;

void LuaPopupWindow::UI_Show(bool show) {
  os::Window* window = GetPlatformWindow();
  if (show) {
    if (UI_Window* owner = GetOwner()) owner->GetPlatformWindow()->AddChildWindow(window, os::NSWindowAbove);
  } else if (os::Window* parent = window->ParentWindow()) {
    parent->RemoveChildWindow(window);
  }
  OS_Window::UI_Show(show);
}

// Each handler holds the window while its function runs (the function may close or release the
// window) and names the window in the report of an error it drops.

namespace {

// The answer of a function that must give the boolean true to say yes: a failed call says no.
template <class PushArgs>
bool CallForBooleanTrue(const binding::LuaRef& function, const binding::CallSite& site, PushArgs&& pushArgs) {
  bool isTrue = false;
  const binding::Outcome outcome = function.Call(site, std::forward<PushArgs>(pushArgs), 1, [&isTrue](lua_State* L) {
    isTrue = lua_isboolean(L, -1) && lua_toboolean(L, -1);
  });
  return outcome.Done() && isTrue;
}

int NoArguments(lua_State*) { return 0; }

}  // namespace

bool LuaPopupWindow::UI_CloseIfPopup() {
  const binding::LuaRef* function = BoundFunction("OnCloseIfPopup");
  if (function == nullptr) return false;
  const UI_NodeP hold = zelui::ui::HoldDuringDispatch(this);
  return CallForBooleanTrue(*function, NodeSite("the OnCloseIfPopup function", this), NoArguments);
}

bool LuaPopupWindow::DoHandleCommand(int commandId) {
  const binding::LuaRef* function = BoundFunction("cmdHandler");
  if (function == nullptr) return false;
  const UI_NodeP hold = zelui::ui::HoldDuringDispatch(this);
  return CallForBooleanTrue(*function, NodeSite("the cmdHandler function", this), [commandId](lua_State* L) {
    lua_pushinteger(L, commandId);
    return 1;
  });
}

// A table result answers: "isHandled", then when handled "isEnabled", "isChecked" and a
// "newDisplayString" (a string or number) that replaces the text. Anything else, and a call that
// fails (a field whose reading raises included), leaves the outputs and answers false.
bool LuaPopupWindow::DoCommandEnabled(int commandId, bool& enabled, bool& checked, zelcore::UTF16String& menuText) {
  const binding::LuaRef* function = BoundFunction("cmdEnablement");
  if (function == nullptr) return false;
  const UI_NodeP hold = zelui::ui::HoldDuringDispatch(this);
  bool handled = false, isEnabled = false, isChecked = false, hasText = false;
  zelcore::UTF16String text;
  const binding::Outcome outcome = function->Call(
      NodeSite("the cmdEnablement function", this),
      [commandId](lua_State* L) {
        lua_pushinteger(L, commandId);
        return 1;
      },
      1,
      [&](lua_State* L) {
        if (!lua_istable(L, -1)) return;
        lua_getfield(L, -1, "isHandled");
        handled = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        if (!handled) return;
        lua_getfield(L, -1, "isEnabled");
        isEnabled = lua_toboolean(L, -1) != 0;
        lua_getfield(L, -2, "isChecked");
        isChecked = lua_toboolean(L, -1) != 0;
        lua_getfield(L, -3, "newDisplayString");
        hasText = lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER;
        text = binding::ToText(L, -1);
      });
  if (!outcome.Done() || !handled) return false;
  enabled = isEnabled;
  checked = isChecked;
  if (hasText) menuText = text;
  return true;
}

// The result's truth decides; the error value of a failed call stands in its place (a message
// counts as handled, error(false) leaves the event to the window).
bool LuaPopupWindow::UI_DoKeyboardEvent(UI_Node* target, const zelui::ui::KeyboardEvent& event) {
  const UI_NodeP hold = zelui::ui::HoldDuringDispatch(this);
  if (const binding::LuaRef* function = BoundFunction("uiKeyboardEvent")) {
    const std::optional<bool> handled =
        function->CallForTruth(NodeSite("the uiKeyboardEvent function", this), [target, &event](lua_State* L) {
          PushNodeOrNil(L, target);
          PushKeyboardEventToLua(L, event);
          return 2;
        });
    if (handled.value_or(false)) return true;
  }
  return OS_Window::UI_DoKeyboardEvent(target, event);
}

void LuaPopupWindow::UI_ActivationChanged(zelui::ui::WindowActivation activation) {
  const binding::LuaRef* function = BoundFunction("UI_ActivationChanged");
  if (function == nullptr) return;
  const UI_NodeP hold = zelui::ui::HoldDuringDispatch(this);
  function->Call(NodeSite("the UI_ActivationChanged function", this), [activation](lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(activation));
    return 1;
  });
}

namespace {

// BindPopupWindowOperation(name, function): files the function under the name; no results.
int BindPopupWindowOperation(lua_State* L) {
  UI_Node* node = GetControlNode(L, 1);
  luaL_checkstring(L, 2);
  luaL_checktype(L, 3, LUA_TFUNCTION);
  if (node == nullptr) return 0;
  zelcore::utility::NonOptionalDynamicCast<LuaPopupWindow>(node)->BindZELOperation(L);
  return 0;
}

int SetAsCommandHandler(lua_State* L) {
  if (auto* window = NodeAs<LuaPopupWindow>(L, 1)) arx::uisupport::CommandHandlerBase::SetCurrentCommandHandler(window);
  return 0;
}

}  // namespace

void SetPopupWindowFields(lua_State* L) {
  const struct {
    const char* name;
    const char* value;
  } names[] = {{"kUIKeyboardEvent", "uiKeyboardEvent"},
               {"kUI_ActivationChanged", "UI_ActivationChanged"},
               {"kOnCloseIfPopup", "OnCloseIfPopup"},
               {"kDuringClose", "duringClose"}};
  for (const auto& field : names) {
    lua_pushstring(L, field.value);
    lua_setfield(L, -2, field.name);
  }
  const struct {
    const char* name;
    int value;
  } numbers[] = {{"kWindowActivation_ACTIVATED", zelui::ui::kWindowActivation_ACTIVATED},
                 {"kWindowActivation_CLICK_ACTIVATED", zelui::ui::kWindowActivation_CLICK_ACTIVATED},
                 {"kWindowActivation_DEACTIVATED", zelui::ui::kWindowActivation_DEACTIVATED}};
  for (const auto& field : numbers) {
    lua_pushinteger(L, field.value);
    lua_setfield(L, -2, field.name);
  }
}

const luaL_Reg LuaPopupWindowWrapper::methods[] = {{"BindPopupWindowOperation", BindPopupWindowOperation},
                                                   {"SetAsCommandHandler", SetAsCommandHandler},
                                                   {nullptr, nullptr}};

}  // namespace zellua::ui
