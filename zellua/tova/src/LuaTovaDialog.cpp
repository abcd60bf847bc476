// "TovaDialog": modal dialogs described by layout files, answered by Lua handlers. A dialog lives
// for one doTovaDialog call. The handler table is held by a registry reference for that call, so
// a handler run from inside another native frame still finds it. Handlers run on the thread that
// runs the dialog (a coroutine, maybe), each inside one protected call that also reads the
// handler table: a table whose __index raises has no handler, and an error is reported from the
// handler's site and stands in the handler's result. The dialog userdata handed to handlers
// ("Tova.TovaDialog") is one pointer, not owned by Lua; the dialog empties every one it handed
// out when it goes, and an empty or foreign value gives no values.
#include "zellua/tova/LuaTovaDialog.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "arx/app/App.h"
#include "zelcore/Files.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/binding/Text.h"
#include "zellua/binding/Userdata.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/uisupport/AlertSilence.h"
#include "zelworkspace/TopLevelWindow.h"
#include "zelworkspace/Workspace.h"

namespace zel::lua::tova {

const char* const LUA_TOVADIALOGLIBNAME = "TovaDialog";

// The dialog userdata: one pointer, emptied when the dialog goes.
struct LuaTovaDialog::DialogUserdata {
  LuaTovaDialog* dialog;
};

namespace {

const char* const kTovaDialogMetaTableName = "Tova.TovaDialog";
using DialogBlock = LuaTovaDialog::DialogUserdata;

// The dialog of the userdata at index: null for a value that is not a dialog userdata or one
// emptied when its dialog went.
LuaTovaDialog* DialogAt(lua_State* L, int index) {
  auto* block = index >= 1 ? zellua::binding::TestUserdata<DialogBlock>(L, index, kTovaDialogMetaTableName) : nullptr;
  return block ? block->dialog : nullptr;
}

// Where a handler runs: the dialog and the handler's field name.
struct HandlerSite {
  const LuaTovaDialog* dialog;
  const char* handler;
};

void DescribeHandler(const void* object, std::string& text) {
  const auto* site = static_cast<const HandlerSite*>(object);
  text += "layout dialog \"" + zelcore::UTF16to8(site->dialog->GetLayoutPath()) + "\", field \"" + site->handler + "\"";
}

zelworkspace::DrawSupplier* SupplierOf(zelworkspace::Workspace* workspace) {
  return workspace ? workspace->GetDrawSupplier() : nullptr;
}

zelui::ui::UI_Node* ParentOf(zelworkspace::Workspace* workspace) {
  return workspace ? workspace->GetMainTopLevelWindow() : nullptr;
}

// dialog:setTitle(title): the two topmost values, the dialog below the title.
int SetTitle(lua_State* L) {
  const int top = lua_gettop(L);
  if (top < 2) return 0;
  const zelcore::UTF16String title = zellua::binding::CheckText(L, top);
  LuaTovaDialog* dialog = DialogAt(L, top - 1);
  if (dialog == nullptr) return 0;
  dialog->SetTitle(title);
  return 0;
}

// dialog:getControl(name) -> the control's wrapper, or nothing.
int GetControl(lua_State* L) {
  const int top = lua_gettop(L);
  if (top < 2) return 0;
  const std::string name = zellua::binding::CheckString(L, top);
  LuaTovaDialog* dialog = DialogAt(L, top - 1);
  if (dialog == nullptr) return 0;
  return zellua::ui::PushNodeOrNothing(L, dialog->GetUINodePtr(name));
}

// doTovaDialog(path [, handlers])
int DoTovaDialog(lua_State* L) {
  if (zellua::uisupport::GetAlertsAreSilent()) return 0;
  const std::string path = zellua::binding::CheckString(L, 1);
  const int handlerIndex = lua_gettop(L) >= 2 ? 2 : 0;
  // A path with a NUL byte names no file (the system would read it only up to the NUL).
  if (path.find('\0') != std::string::npos) return 0;
  std::error_code error;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(file, error)) return 0;
  const zelcore::UTF16String fullPath = zelcore::File(std::filesystem::absolute(file, error)).FullPath();
  arx::app::App* app = arx::app::App::GetApp();
  const boost::intrusive_ptr<LuaTovaDialog> dialog(
      new LuaTovaDialog(fullPath, app ? app->GetWorkspace() : nullptr, L, handlerIndex));
  dialog->DoModal(L);
  return 0;
}

const luaL_Reg kMethods[] = {{"setTitle", SetTitle}, {"getControl", GetControl}, {nullptr, nullptr}};

// Makes the dialog userdata's metatable, for a dialog run before the library was opened.
int OpenDialogMetatable(lua_State* L) {
  zellua::binding::OpenMetatable(L, kTovaDialogMetaTableName, {kMethods});
  return 0;
}

const luaL_Reg kFunctions[] = {{"doTovaDialog", DoTovaDialog}, {nullptr, nullptr}};

}  // namespace

TovaDialog::TovaDialog(const zelcore::UTF16String& layoutPath, zelworkspace::Workspace* workspace)
    : UI_Tova(SupplierOf(workspace), ParentOf(workspace)), mLayoutPath(layoutPath) {}

TovaDialog::~TovaDialog() {
  UI_Tova::Release(mRoot);
  mRoot = nullptr;
}

std::unique_ptr<std::istream> TovaDialog::GetLayoutStream(const zelcore::UTF16String&) { return nullptr; }

bool TovaDialog::Initialize() {
  InitControls();
  ConnectControls();
  return true;
}

bool TovaDialog::LaunchFromConfigFile() {
  UI_Tova::Release(mRoot);
  mRoot = nullptr;
  std::ifstream stream(zelcore::UTF16to8(mLayoutPath), std::ios::binary);
  SetActionHandler([this](const zelpelltova::name_t& action, const zelpelltova::any_regular_t& value) {
    HandleActionCallback(action, value);
  });
  mSheet = std::make_shared<zelpelltova::sheet_t>();
  mRoot = ParseTovaScript(stream, mSheet);
  if (mRoot == nullptr || mRoot->GetLayout() == nullptr) return false;
  // The run may release the root (a handler that launches again): it stays until the run is over.
  const boost::intrusive_ptr<zelpelltova::tova_root_t> root(mRoot);
  if (const auto dialog = GetParentDialog(); dialog && !mTitle.empty()) dialog->SetTitle(mTitle);
  InitDialog();
  root->GetLayout()->evaluate(zelpelltova::evaluate_options_t::defaults, 0, 0);
  root->Run();
  return true;
}

void TovaDialog::SetTitle(const zelcore::UTF16String& title) {
  mTitle = title;
  if (mRoot == nullptr || title.empty()) return;
  if (const auto dialog = GetParentDialog()) {
    dialog->SetTitle(title);
    ReEvaluateLayout();
  }
}

void TovaDialog::OnOK() {
  if (ValidateAndCommit()) Close(1);
}

void TovaDialog::OnCancel() { Close(0); }

void TovaDialog::CloseOK() { Close(1); }

void TovaDialog::CloseCancel() { Close(0); }

void TovaDialog::Close(int result) {
  mResult = result;
  const auto dialog = GetParentDialog();
  if (!dialog) return;
  if (result == 1)
    dialog->DefaultCloseOk();
  else
    dialog->DefaultCloseCancel();
}

void TovaDialog::HandleActionCallback(const zelpelltova::name_t& action, const zelpelltova::any_regular_t&) {
  if (action.str() == "do_ok")
    OnOK();
  else if (action.str() == "do_cancel")
    OnCancel();
  else if (action.str() == "do_help")
    OnHelp();
}

void TovaDialog::ReEvaluateLayout() {
  if (mRoot && mRoot->GetLayout()) mRoot->GetLayout()->evaluate(zelpelltova::evaluate_options_t::defaults, 0, 0);
}

boost::intrusive_ptr<zelui::ui::UI_Dialog> TovaDialog::GetParentDialog() const {
  return mRoot ? dynamic_cast<zelui::ui::UI_Dialog*>(mRoot->GetNode()) : nullptr;
}

boost::intrusive_ptr<zelui::ui::UI_Dialog> TovaDialog::GetDialogNode() const {
  zelui::ui::UI_Node* container = mRoot ? mRoot->GetContainer() : nullptr;
  return container ? dynamic_cast<zelui::ui::UI_Dialog*>(container->UI_GetParentNode()) : nullptr;
}

LuaTovaDialog::LuaTovaDialog(const zelcore::UTF16String& layoutPath, zelworkspace::Workspace* workspace,
                             lua_State* L, int handlerIndex)
    : TovaDialog(layoutPath, workspace) {
  mLuaStates.push_back(L);
  if (handlerIndex != 0 && lua_istable(L, handlerIndex)) mHandlers = zellua::binding::LuaRef(L, handlerIndex);
}

LuaTovaDialog::~LuaTovaDialog() {
  // The blocks are anchored by their references for as long as the state is open.
  for (const HandedOut& handed : mUserdata)
    if (handed.anchor.IsValid()) handed.block->dialog = nullptr;
}

void LuaTovaDialog::PopLua() {
  if (!mLuaStates.empty()) mLuaStates.pop_back();
}

bool LuaTovaDialog::DoModal(lua_State* L) {
  const boost::intrusive_ptr<LuaTovaDialog> hold(this);
  PushLua(L);
  LaunchFromConfigFile();
  PopLua();
  return true;
}

bool LuaTovaDialog::PushCallback(const char* handlerName) {
  lua_State* L = CurrentState();
  if (L == nullptr || !mHandlers.IsValid() || !lua_checkstack(L, 3)) return false;
  // The table is pushed on the running state, which may be a coroutine of the reference's state.
  mHandlers.PushOn(L);
  lua_getfield(L, -1, handlerName);
  lua_remove(L, -2);
  if (!lua_isfunction(L, -1)) {
    // A value that is neither nil nor a function counts as no handler.
    lua_pop(L, 1);
    return false;
  }
  auto* block = zellua::binding::PushEmptyBlock<DialogBlock>(L, kTovaDialogMetaTableName, OpenDialogMetatable);
  mUserdata.push_back({block, zellua::binding::LuaRef(L, -1)});
  block->dialog = this;
  return true;
}

std::optional<bool> LuaTovaDialog::CallHandler(const char* handlerName, const std::string* action) {
  lua_State* L = CurrentState();
  if (L == nullptr || !mHandlers.IsValid()) return std::nullopt;
  const HandlerSite where{this, handlerName};
  const zellua::binding::CallSite site{"the handler", DescribeHandler, &where};
  bool called = false;
  bool truth = false;
  const zellua::binding::Outcome outcome = zellua::binding::RunProtected(L, site, [&](lua_State* S) {
    if (!PushCallback(handlerName)) return;
    called = true;
    if (action == nullptr) {
      lua_call(S, 1, 0);
      return;
    }
    zellua::binding::PushString(S, *action);
    lua_call(S, 2, 1);
    truth = lua_toboolean(S, -1) != 0;
  });
  // A table that raised while its field was read has no handler.
  if (!called) return std::nullopt;
  return outcome.Failed() ? outcome.errorTruth : truth;
}

bool LuaTovaDialog::InitControls() {
  // The handler may drop every value that leads to the dialog: it stays until the call is over.
  const boost::intrusive_ptr<LuaTovaDialog> hold(this);
  CallHandler("initialize", nullptr);
  return true;
}

void LuaTovaDialog::HandleActionCallback(const zelpelltova::name_t& action, const zelpelltova::any_regular_t& value) {
  const boost::intrusive_ptr<LuaTovaDialog> hold(this);
  const std::string handler = "on_" + action.str();
  // A handler that raises leaves its error value as the result: a message counts as true.
  if (CallHandler(handler.c_str(), &action.str()).value_or(true)) TovaDialog::HandleActionCallback(action, value);
}

void LuaTovaDialog::OnOK() {
  ValidateAndCommit();
  CloseOK();
}

void LuaTovaDialog::OnCancel() { CloseCancel(); }

int LuaTovaDialog::InitLua(lua_State* L) {
  luaL_checkstack(L, 4, "Cannot grow stack for the layout dialogs");
  OpenDialogMetatable(L);
  zellua::binding::OpenModule(L, LUA_TOVADIALOGLIBNAME, kFunctions);
  lua_pop(L, 1);
  return zellua::ui::luaopen_LuaControls(L);
}

}  // namespace zel::lua::tova
