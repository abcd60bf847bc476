// "zellua.uisupport.Alert": modal alerts over the workspace's main window and a one-line text
// input box, all of which say nothing while alerts are silenced.
#include "arx/app/App.h"
#include "arx/uisupport/Alert.h"
#include "zelui/NodeManager.h"
#include "zelui/dialogs/SimpleInputBox.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/uisupport/AlertSilence.h"
#include "zelworkspace/Workspace.h"

namespace zellua::uisupport {

namespace {

using ::arx::uisupport::Alert;

// A text argument: a string or a number as its text; any other value reads as empty.
using binding::ToText;

// The workspace's main window, or null when there is no app or no workspace yet; in that case the
// alerts get null as their parent.
zelui::ui::OS_Window* AlertParent() {
  ::arx::app::App* app = ::arx::app::App::GetApp();
  if (app == nullptr || app->GetWorkspace() == nullptr) return nullptr;
  return app->GetWorkspace()->GetMainTopLevelWindow();
}

// Whether the alert may be shown with these arguments.
bool MayShow(lua_State* L, int arguments) { return !GetAlertsAreSilent() && lua_gettop(L) == arguments; }

// Serves ShowNote, ShowStop and ShowCaution: it takes two text arguments and gives true once Show
// returns.
template <void (*Show)(const zelcore::UTF16String&, const zelcore::UTF16String&, zelui::ui::OS_Window*)>
int ShowSimple(lua_State* L) {
  // A silenced alert or a wrong argument count gives no values instead of an error.
  if (!MayShow(L, 2)) return 0;
  Show(ToText(L, 1), ToText(L, 2), AlertParent());
  lua_pushboolean(L, 1);
  return 1;
}

int ShowAlert(lua_State* L) {
  // Type and icon are checked only when the alert may show, so silenced alerts never raise an
  // error on bad integers.
  if (!MayShow(L, 4)) return 0;
  const int type = binding::CheckInteger<int>(L, 1);
  const int icon = binding::CheckInteger<int>(L, 2);
  // Pushes the response that Show returns, for comparing with the Response constants.
  lua_pushinteger(L, Alert::Show(type, icon, ToText(L, 3), ToText(L, 4), AlertParent()));
  return 1;
}

int SimpleInputBox(lua_State* L) {
  // Argument 3 is the starting text, and the box edits value in place.
  if (!MayShow(L, 3)) return 0;
  zelcore::UTF16String value = ToText(L, 3);
  // Without a node manager, the box gets a null supplier.
  zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get(false);
  const bool accepted =
      zelui::dialogs::SimpleInputBox(manager != nullptr ? manager->GetDefaultSupplier() : nullptr, ToText(L, 1),
                                     ToText(L, 2), value, true, nullptr, true, 0.0f, 0.0f, 1, 2048);
  lua_pushboolean(L, accepted);
  // A cancelled box gives false alone; an accepted one gives true and the entered text as UTF-8.
  if (!accepted) return 1;
  return 1 + binding::PushUTF8(L, value);
}

const luaL_Reg kFunctions[] = {{"ShowNote", ShowSimple<Alert::ShowNote>},
                               {"ShowStop", ShowSimple<Alert::ShowStop>},
                               {"ShowCaution", ShowSimple<Alert::ShowCaution>},
                               {"Show", ShowAlert},
                               {"SimpleInputBox", SimpleInputBox},
                               {nullptr, nullptr}};

// These are the Alert's own values, so scripts pass Type and Icon constants to Show and compare
// its result with the Response constants.
const binding::IntConstant kConstants[] = {
    {"IconNone", Alert::kIconNone},
    {"IconStop", Alert::kIconStop},
    {"IconQuestion", Alert::kIconQuestion},
    {"IconCaution", Alert::kIconCaution},
    {"IconNote", Alert::kIconNote},
    {"TypeOk", Alert::kTypeOk},
    {"TypeOkCancel", Alert::kTypeOkCancel},
    {"TypeAbortRetryIgnore", Alert::kTypeAbortRetryIgnore},
    {"TypeYesNoCancel", Alert::kTypeYesNoCancel},
    {"TypeYesNo", Alert::kTypeYesNo},
    {"TypeRetryCancel", Alert::kTypeRetryCancel},
    {"TypeRetryQuit", Alert::kTypeRetryQuit},
    {"ResponseOk", Alert::kResponseOk},
    {"ResponseCancel", Alert::kResponseCancel},
    {"ResponseAbort", Alert::kResponseAbort},
    {"ResponseIgnore", Alert::kResponseIgnore},
    {"ResponseYes", Alert::kResponseYes},
    {"ResponseNo", Alert::kResponseNo},
    {"ResponseRetry", Alert::kResponseRetry},
    {nullptr, 0}};

// Alert has only module functions; this empty list is what OpenModule takes for the methods.
const luaL_Reg kNoMethods[] = {{nullptr, nullptr}};

int OpenAlert(lua_State* L) {
  // There is no lifetime argument because the module makes no userdata.
  return binding::OpenModule(L, "zellua.uisupport.Alert", kNoMethods, "Alert", kFunctions, kConstants);
}

}  // namespace

}  // namespace zellua::uisupport

ZELLUA_OPENER(luaopen_zellua_uisupport_Alert, zellua::uisupport::OpenAlert)
