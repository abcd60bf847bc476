// "zellua.zelCmdAttachment": Lua tables that take part in command handling. The table's method
// doCmdEnable (command enablement) or doCmdHandle (running a command) answers with a result table.
// Menu updates ask for enablement from the event loop, with no Lua call below: everything done on
// the table and its answer runs inside one protected call, so a table that raises while it is read
// only leaves the command unhandled.
#include <string>

#include "arx/app/App.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/uisupport/CmdAttachmentLua.h"

namespace zel::lua::uisupport {

const char* const sLuaCmdIsHandledProp = "isHandled";
const char* const sLuaCmdIsEnabledProp = "isEnabled";
const char* const sLuaCmdIsCheckedProp = "isChecked";
const char* const sLuaCmdNewDisplayStringProp = "newDisplayString";

namespace {

bool TruthOfField(lua_State* L, int index, const char* name) {
  lua_getfield(L, index, name);
  const bool truth = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return truth;
}

// The object of an attachment's call site is the command id.
void DescribeEnablement(const void* command, std::string& text) {
  text += "the command attachment asked about command " + std::to_string(*static_cast<const int*>(command));
}
void DescribeRun(const void* command, std::string& text) {
  text += "the command attachment asked to run command " + std::to_string(*static_cast<const int*>(command));
}

int RegisterCmdAttachment(lua_State* L) {
  if (lua_gettop(L) != 1) return 0;
  luaL_checktype(L, 1, LUA_TTABLE);
  auto* handler = dynamic_cast<arx::uisupport::CommandHandler*>(arx::app::App::GetApp());
  if (handler != nullptr) installAttachmentIntoHandler(L, 1, handler);
  return 0;
}

const luaL_Reg kFunctions[] = {{"registerCmdAttachment", RegisterCmdAttachment}, {nullptr, nullptr}};

}  // namespace

void ReadCommandResult(lua_State* L, int index, bool enablement, CommandResult& result) {
  index = index < 0 ? lua_gettop(L) + index + 1 : index;
  result.handled = TruthOfField(L, index, sLuaCmdIsHandledProp);
  if (!enablement || !result.handled) return;
  result.enabled = TruthOfField(L, index, sLuaCmdIsEnabledProp);
  result.checked = TruthOfField(L, index, sLuaCmdIsCheckedProp);
  lua_getfield(L, index, sLuaCmdNewDisplayStringProp);
  result.hasDisplay = lua_isstring(L, -1) != 0;
  if (result.hasDisplay) result.display = zellua::binding::ToText(L, -1);
  lua_pop(L, 1);
}

int LuaCmdAttachment::InitLua(lua_State* L) { return zellua::binding::OpenModule(L, "zelCmdAttachment", kFunctions); }

bool LuaCmdAttachment::UnifiedDispatch(int commandId, EnableState* state) {
  if (!mTable.IsValid()) return false;
  const bool enablement = state != nullptr;
  const char* method = enablement ? "doCmdEnable" : "doCmdHandle";
  const zellua::binding::CallSite site{enablement ? "the doCmdEnable method" : "the doCmdHandle method",
                                       enablement ? DescribeEnablement : DescribeRun, &commandId};
  const zellua::binding::LuaRef& table = mTable;
  // The method may remove this attachment: once it is called only locals are used.
  CommandResult result;
  const zellua::binding::Outcome outcome =
      zellua::binding::RunProtected(mTable.State(), site, [&table, method, commandId, enablement, &result](lua_State* L) {
        table.Push();
        if (!lua_istable(L, -1)) return;
        lua_getfield(L, -1, method);
        // A table without the method leaves the command to the other handlers, quietly.
        if (lua_isnil(L, -1)) return;
        lua_insert(L, -2);
        lua_pushinteger(L, commandId);
        lua_call(L, 2, 1);
        if (lua_istable(L, -1)) ReadCommandResult(L, -1, enablement, result);
      });
  if (!outcome.Done() || !result.handled) return false;
  if (enablement) {
    state->enabled = result.enabled;
    state->checked = result.checked;
    if (result.hasDisplay) state->displayString = std::move(result.display);
  }
  return true;
}

void installAttachmentIntoHandler(lua_State* L, int index, arx::uisupport::CommandHandler* handler) {
  luaL_checktype(L, index, LUA_TTABLE);
  zellua::binding::LuaRef table(L, index);
  handler->AddAttachment(std::make_unique<LuaCmdAttachment>(std::move(table)));
}

}  // namespace zel::lua::uisupport

namespace {
int OpenCmdAttachment(lua_State* L) { return zel::lua::uisupport::LuaCmdAttachment::InitLua(L); }
}  // namespace

ZELLUA_OPENER(luaopen_zellua_zelCmdAttachment, OpenCmdAttachment)
