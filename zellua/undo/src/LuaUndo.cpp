#include "zellua/undo/LuaUndo.h"

#include <climits>
#include <cstring>
#include <string>

#include "zelcore/Strings.h"
#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/ProtectedCall.h"

namespace zellua::undo {

namespace {

// Calls table:method() when the reference holds a table of a state that is still open. Reading the
// field and calling it happen inside one protected call: a missing method, an __index that raises
// and the method's own error are reported from the site and dropped, and the stack is left as it
// was. Nothing of the caller's object is used once the method is called, so the method may
// release the action or restorer that called it.
void CallTableMethod(const binding::LuaRef& table, const binding::CallSite& site, const char* method) {
  if (!table.IsValid()) return;
  bool isTable = false;
  binding::RunProtected(table.State(), site, [&table, &isTable](lua_State* L) {
    isTable = table.Push() && lua_istable(L, -1);
  });
  if (isTable) table.CallMethod(site, method, [](lua_State*) { return 0; });
}

// The report of a failed undo or redo names the action; the name is a copy on the caller's stack,
// since the method may have released the action by the time its error is reported.
void DescribeAction(const void* name, std::string& text) {
  text += "undo action \"";
  text += *static_cast<const std::string*>(name);
  text += '"';
}

const char* MethodSiteText(const char* method) {
  if (std::strcmp(method, "handleActionUndo") == 0) return "the handleActionUndo method";
  if (std::strcmp(method, "handleActionRedo") == 0) return "the handleActionRedo method";
  return "an undo table's method";
}

const binding::CallSite kRestoreSite{"the restoreState method of a state restorer"};

int OpenEmptyLibrary(lua_State* L, const char* name) {
  return binding::OpenModule(L, name, binding::kNoFunctions);
}

int ReferenceFromText(const std::string& text) {
  const long long number = zelcore::utility::StringToNumber(zelcore::UTF8to16(text));
  if (number < LUA_NOREF || number > INT_MAX) return LUA_NOREF;
  return static_cast<int>(number);
}

}  // namespace

LuaAction::LuaAction(bool changesDocument, bool mergeable, const std::string& name, const std::string& reference,
                     lua_State* L)
    : zelundo::Action(changesDocument, mergeable, zelcore::UTF8to16(name)),
      mTable(binding::LuaRef::Adopt(L, ReferenceFromText(reference))) {}

LuaAction::~LuaAction() = default;

int LuaAction::InitLua(lua_State* L) { return OpenEmptyLibrary(L, "zelUndoAction"); }

void LuaAction::UndoSelf() { InvokeAction("handleActionUndo"); }

void LuaAction::RedoSelf() { InvokeAction("handleActionRedo"); }

void LuaAction::InvokeAction(const char* inAction) {
  ZELLUA_ASSERT(inAction != NULL);
  const std::string name = zelcore::UTF16to8(GetActionString());
  CallTableMethod(mTable, binding::CallSite{MethodSiteText(inAction), DescribeAction, &name}, inAction);
}

LuaStateRestorer::LuaStateRestorer(int const& reference, lua_State* L)
    : mTable(binding::LuaRef::Adopt(L, reference)) {}

LuaStateRestorer::~LuaStateRestorer() = default;

int LuaStateRestorer::InitLua(lua_State* L) { return OpenEmptyLibrary(L, "zelLuaStateRestorer"); }

void LuaStateRestorer::RestoreState() {
  if (!mDisabled) CallTableMethod(mTable, kRestoreSite, "restoreState");
}

}  // namespace zellua::undo
