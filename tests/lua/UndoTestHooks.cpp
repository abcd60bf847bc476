// Test hooks for undo actions and state restorers whose work a Lua table does: made from a
// table, undone, redone and restored on demand, and destroyed on demand, also from inside their
// own table's methods.
#include <map>
#include <memory>
#include <string>

#include "TestHooks.h"
#include "zellua/undo/LuaUndo.h"

namespace {

using zellua::undo::LuaAction;
using zellua::undo::LuaStateRestorer;

std::map<int, std::unique_ptr<LuaAction>> gActions;
std::map<int, std::unique_ptr<LuaStateRestorer>> gRestorers;
int gNextId = 0;

// A registry reference to the table at argument 1, which the action or restorer takes over.
int TableReference(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_pushvalue(L, 1);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// newUndoAction(table [, name]) → id
int newUndoAction(lua_State* L) {
  const std::string name = luaL_optstring(L, 2, "action");
  const int reference = TableReference(L);
  gActions[++gNextId] = std::make_unique<LuaAction>(false, false, name, std::to_string(reference), L);
  lua_pushinteger(L, gNextId);
  return 1;
}

// newStateRestorer(table) → id
int newStateRestorer(lua_State* L) {
  const int reference = TableReference(L);
  gRestorers[++gNextId] = std::make_unique<LuaStateRestorer>(reference, L);
  lua_pushinteger(L, gNextId);
  return 1;
}

// runUndo(id, "undo" | "redo" | "restore"): runs it as the undo framework would. Returns by how
// much the call changed this function's stack (0 whatever the table did) and whether the object
// still exists afterwards; nothing for an id that names none.
int runUndo(lua_State* L) {
  const int id = static_cast<int>(luaL_checkinteger(L, 1));
  const std::string what = luaL_checkstring(L, 2);
  const int top = lua_gettop(L);
  if (what == "restore") {
    const auto found = gRestorers.find(id);
    if (found == gRestorers.end()) return 0;
    found->second->RestoreState();
  } else {
    const auto found = gActions.find(id);
    if (found == gActions.end()) return 0;
    LuaAction* action = found->second.get();
    if (what == "undo")
      action->Undo();
    else
      action->Redo();
  }
  const int change = lua_gettop(L) - top;
  lua_pushinteger(L, change);
  lua_pushboolean(L, gActions.count(id) + gRestorers.count(id) > 0);
  return 2;
}

// releaseUndo(id): destroys the action or restorer (which lets go of its table).
int releaseUndo(lua_State* L) {
  const int id = static_cast<int>(luaL_checkinteger(L, 1));
  gActions.erase(id);
  gRestorers.erase(id);
  return 0;
}

const luaL_Reg kFunctions[] = {{"newUndoAction", newUndoAction},
                               {"newStateRestorer", newStateRestorer},
                               {"runUndo", runUndo},
                               {"releaseUndo", releaseUndo},
                               {nullptr, nullptr}};
const glimmet::testing::TestHooks kHooks(kFunctions);

}  // namespace
