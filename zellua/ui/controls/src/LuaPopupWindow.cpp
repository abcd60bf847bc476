// The popup window for scripts and its two methods.
#include "zellua/ui/LuaPopupWindow.h"

#include <optional>
#include <string>
#include <utility>

#include "os/Window.h"
#include "zelcore/Strings.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaEvents.h"
#include "zellua/ui/MethodRows.h"
#include "zellua/uisupport/CmdAttachmentLua.h"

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

int NoArguments(lua_State*) { return 0; }

}  // namespace

bool LuaPopupWindow::UI_CloseIfPopup() {
  const binding::LuaRef* function = BoundFunction("OnCloseIfPopup");
  if (function == nullptr) return false;
  const auto hold = HoldNode(this);
  // Only the boolean true closes; a failed call says no.
  return function->CallForTrue(NodeSite("the OnCloseIfPopup function", this), NoArguments);
}

bool LuaPopupWindow::DoHandleCommand(int commandId) {
  const binding::LuaRef* function = BoundFunction("cmdHandler");
  if (function == nullptr) return false;
  const auto hold = HoldNode(this);
  const auto pushId = [commandId](lua_State* L) {
    lua_pushinteger(L, commandId);
    return 1;
  };
  // Only the boolean true handles; a failed call says no.
  return function->CallForTrue(NodeSite("the cmdHandler function", this), pushId);
}

// The answer table is read as a command attachment's is (isHandled, then when handled isEnabled,
// isChecked and a newDisplayString that replaces the text), inside the call that returned it.
// Anything but a table, and a call that fails (a field whose reading raises included), leaves the
// outputs and answers false.
bool LuaPopupWindow::DoCommandEnabled(int commandId, bool& enabled, bool& checked, zelcore::UTF16String& menuText) {
  const binding::LuaRef* function = BoundFunction("cmdEnablement");
  if (function == nullptr) return false;
  const auto hold = HoldNode(this);
  zel::lua::uisupport::CommandResult result;
  const binding::Outcome outcome = function->Call(
      NodeSite("the cmdEnablement function", this),
      [commandId](lua_State* L) {
        lua_pushinteger(L, commandId);
        return 1;
      },
      1,
      [&result](lua_State* L) {
        if (lua_istable(L, -1)) zel::lua::uisupport::ReadCommandResult(L, -1, true, result);
      });
  if (!outcome.Done() || !result.handled) return false;
  enabled = result.enabled;
  checked = result.checked;
  if (result.hasDisplay) menuText = std::move(result.display);
  return true;
}

// The result's truth decides; the error value of a failed call stands in its place (a message
// counts as handled, error(false) leaves the event to the window).
bool LuaPopupWindow::UI_DoKeyboardEvent(UI_Node* target, const zelui::ui::KeyboardEvent& event) {
  const auto hold = HoldNode(this);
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
  const auto hold = HoldNode(this);
  function->Call(NodeSite("the UI_ActivationChanged function", this), [activation](lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(activation));
    return 1;
  });
}

namespace {

// BindPopupWindowOperation(name, function): files the function under the name; no results.
int BindPopupWindowOperation(lua_State* L, LuaPopupWindow& window, std::string name, binding::LuaRef function) {
  window.Bind(L, {std::move(name), std::move(function)});
  return 0;
}

int SetAsCommandHandler(lua_State*, LuaPopupWindow& window) {
  arx::uisupport::CommandHandlerBase::SetCurrentCommandHandler(&window);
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

const luaL_Reg LuaPopupWindowWrapper::methods[] = {
    {"BindPopupWindowOperation", rows::Method<rows::Control<LuaPopupWindow>, BindPopupWindowOperation, rows::Name,
                                              rows::Function>},
    {"SetAsCommandHandler", rows::Method<rows::Control<LuaPopupWindow>, SetAsCommandHandler>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
