// "App": the application object for scripts (settings, commands, the end of the event loop) and
// the callbacks on the application's activation. Application userdata borrow the one application
// object; one that outlived the application it was made for acts as a null one.
#include "AppActivationListener.h"
#include "arx/app/App.h"
#include "arx/uisupport/CommandHandler.h"
#include "arx/uisupport/SyntheticCmdMgr.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Userdata.h"
#include "zellua/core/PropList.h"
#include "zellua/utility/OSMenuLua.h"
#include "zellua/zellua.h"

namespace zellua::arx {

namespace {

using ::arx::app::App;
using ::arx::uisupport::SyntheticCmdMgr;

// The name under which the metatable for App userdata is registered; checks of argument 1 look the
// userdata up by it.
const char* const kZelLuaArxAppMetaTableName = "zellua.arx.App";
const char* const kZelLuaArxAppClassName = "App";

App** zellua_checkArxApp(lua_State* L) { return binding::CheckUserdata<App*>(L, 1, kZelLuaArxAppMetaTableName); }

// The application a userdata holds while it is still the running one, else null.
App* LiveApp(App** block) {
  App* app = *block;
  return app != nullptr && app == App::GetApp() ? app : nullptr;
}

// The pointer is taken as it is at the time of the call and may already be null; every method then
// goes through LiveApp, so an old userdata reached after the application changes does nothing and
// returns no values.
int GetApp(lua_State* L) {
  *binding::PushEmptyBlock<App*>(L, kZelLuaArxAppMetaTableName) = App::GetApp();
  return 1;
}

// Before the module was opened there is no current listener, and the call returns no values.
// Otherwise it returns the new callback's reference, or 0 when the event name is not one of the
// known ones.
int AddAppActivationCallback(lua_State* L) {
  LuaAppActivationListener* listener = LuaAppActivationListener::Current();
  if (listener == nullptr) return 0;
  return listener->addActivationCallback(L);
}

// It returns no values in every case; an unknown event name or reference is ignored.
int RemoveAppActivationCallback(lua_State* L) {
  if (LuaAppActivationListener* listener = LuaAppActivationListener::Current()) listener->removeActivationCallback(L);
  return 0;
}

// The settings are lent to Lua as a PropList userdata that does not own them and holds a counted
// reference to them.
int GetAppSettings(lua_State* L) {
  App* app = LiveApp(zellua_checkArxApp(L));
  if (app == nullptr) return 0;
  return core::PushPropListToLua(L, app->GetAppSettings());
}

int SaveAppSettings(lua_State* L) {
  if (App* app = LiveApp(zellua_checkArxApp(L))) app->SaveAppSettings();
  return 0;
}

int PostCommand(lua_State* L) {
  App** block = zellua_checkArxApp(L);
  // The id is checked before the liveness test, so a bad argument raises an error even on a
  // userdata whose application is gone.
  const int id = binding::CheckInteger<int>(L, 2);
  if (LiveApp(block) == nullptr) return 0;
  ::arx::uisupport::CommandHandlerBase::CallCommandChain(id);
  return 0;
}

int EndEventLoop(lua_State* L) {
  if (App* app = LiveApp(zellua_checkArxApp(L))) app->EndEventLoop();
  return 0;
}

// On a dead userdata this returns no values rather than false, so a script sees nil.
int IsSyntheticCmdID(lua_State* L) {
  App** block = zellua_checkArxApp(L);
  const int id = binding::CheckInteger<int>(L, 2);
  if (LiveApp(block) == nullptr) return 0;
  lua_pushboolean(L, SyntheticCmdMgr::IsSyntheticCmdID(id));
  return 1;
}

int ReserveCmd(lua_State* L) {
  if (LiveApp(zellua_checkArxApp(L)) == nullptr) return 0;
  lua_pushinteger(L, SyntheticCmdMgr::ReserveCmd());
  return 1;
}

// The count is passed to ReserveCmdRange as given, and the function's result goes back to the
// script.
int ReserveCmdRange(lua_State* L) {
  App** block = zellua_checkArxApp(L);
  const int count = binding::CheckInteger<int>(L, 2);
  if (LiveApp(block) == nullptr) return 0;
  lua_pushinteger(L, SyntheticCmdMgr::ReserveCmdRange(count));
  return 1;
}

// The platform menu is wrapped in an OS menu object before it is pushed; a dead userdata gives no
// values.
int GetMainMenu(lua_State* L) {
  App* app = LiveApp(zellua_checkArxApp(L));
  if (app == nullptr) return 0;
  const zelui::utility::OS_MenuP menu = zelui::utility::CreateOSMenuFromPlatformMenu(app->GetMainMenu());
  return utility::PushOSMenuToLua(L, menu);
}

// __tostring prints the userdata's address; no __gc: a userdata only borrows the application.
const binding::ObjectLifetime kLifetime{"aRxApp", nullptr};

const luaL_Reg kMethods[] = {
    {"GetAppSettings", GetAppSettings},
    {"SaveAppSettings", SaveAppSettings},
    {"PostCommand", PostCommand},
    {"EndEventLoop", EndEventLoop},
    {"GetMainMenu", GetMainMenu},
    {"IsSyntheticCmdID", IsSyntheticCmdID},
    {"ReserveCmd", ReserveCmd},
    {"ReserveCmdRange", ReserveCmdRange},
    {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {{"GetApp", GetApp},
                               {"AddAppActivationCallback", AddAppActivationCallback},
                               {"RemoveAppActivationCallback", RemoveAppActivationCallback},
                               {nullptr, nullptr}};

// OpenModule leaves the module table on the stack, and the loop adds each event name to it as a
// field whose value is that name, so a script can write App.appActivated.
int OpenAppModule(lua_State* L) {
  binding::OpenModule(L, kZelLuaArxAppMetaTableName, kMethods, kZelLuaArxAppClassName, kFunctions, nullptr, &kLifetime);
  for (const char* const* event = LuaAppActivationListener::sAppActivationEvents; *event; ++event) {
    lua_pushstring(L, *event);
    // The string was just pushed, so -2 is the module table.
    lua_setfield(L, -2, *event);
  }
  // Each opening replaces the current listener. MakeCurrent deletes the previous one, or only
  // retires it while it is delivering a message, and the callbacks registered through it go with
  // it.
  LuaAppActivationListener::MakeCurrent(new LuaAppActivationListener(L));
  return 1;
}

}  // namespace

}  // namespace zellua::arx

ZELLUA_OPENER(luaopen_zellua_arx_app, zellua::arx::OpenAppModule)
