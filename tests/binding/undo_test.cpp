// Undo actions and state restorers backed by Lua tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "LuaStateFixture.h"
#include "zelcore/testing.h"
#include "zellua/undo/LuaUndo.h"

using zellua::undo::LuaAction;
using zellua::undo::LuaStateRestorer;

namespace {

// The assertions are reset so that a test checking that none were raised sees only its own.
struct UndoState : LuaStateFixture {
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    zelcore::testing::ResetAssertions();
  }

  // A registry reference to the table the chunk returns.
  int Reference(const char* chunk) {
    // The chunk's single return value is left on top, and luaL_ref pops it into the registry. The
    // returned key is owned by whatever LuaAction or LuaStateRestorer is given it.
    EXPECT_EQ(luaL_dostring(L, chunk), 0);
    return luaL_ref(L, LUA_REGISTRYINDEX);
  }

  // The value of a global expression, as text.
  std::string Eval(const std::string& expression) {
    // tostring turns any value into text, so a boolean expression such as "selfSeen == recorder"
    // comes back as "true".
    const std::string chunk = "return tostring(" + expression + ")";
    if (luaL_dostring(L, chunk.c_str()) != 0) return "error";
    std::string value = lua_tostring(L, -1);
    lua_pop(L, 1);
    return value;
  }
};

// Records every call with its self, and can be told to raise.
constexpr const char* kRecorder = R"(
  calls = {}
  recorder = {}
  local function record(name)
    return function(self)
      calls[#calls + 1] = name
      selfSeen = self
      if self.raise then error("raised in " .. name) end
    end
  end
  recorder.handleActionUndo = record("undo")
  recorder.handleActionRedo = record("redo")
  recorder.restoreState = record("restore")
  return recorder)";

// The trace log's reports of dropped errors that contain the text.
std::vector<std::string> Reports(const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : zelcore::testing::TraceLog())
    if (line.rfind("Lua error in ", 0) == 0 && line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

// The action or restorer a test lets its own Lua method destroy (through the global "release").
std::unique_ptr<LuaAction> gAction;
// These are globals because ReleaseHeld is a plain lua_CFunction, with no way to reach a test's
// locals.
std::unique_ptr<LuaStateRestorer> gRestorer;

// The held object is destroyed, then a full collection runs. The table whose method is still
// running can then lose its last registry reference mid-call.
int ReleaseHeld(lua_State* L) {
  gAction.reset();
  gRestorer.reset();
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

}  // namespace

TEST_F(UndoState, ActionCallsTheTableMethodsWithTheTableAsSelf) {
  // LuaAction takes its registry key as decimal text. The two flags come back as ChangesDocument
  // and Mergeable, and the UTF-8 bytes of the name come back as UTF-16 é.
  LuaAction action(true, false, "Move \xc3\xa9", std::to_string(Reference(kRecorder)), L);
  EXPECT_EQ(action.GetActionString(), u"Move \u00e9");
  EXPECT_TRUE(action.ChangesDocument());
  EXPECT_FALSE(action.Mergeable());
  action.Undo();
  action.Redo();
  // UndoSelf runs the undo method again, giving the third entry of the list below.
  action.UndoSelf();
  EXPECT_EQ(Eval("table.concat(calls, ',')"), "undo,redo,undo");
  EXPECT_EQ(Eval("selfSeen == recorder"), "true");
}

TEST_F(UndoState, MissingMethodsErrorsAndEmptyReferencesDoNothingAndKeepTheStack) {
  const int withoutMethods = Reference("return {}");
  const int raising = Reference(kRecorder);
  // The global recorder and the referenced table are one table, so this flag reaches the table the
  // failing action holds.
  ASSERT_EQ(luaL_dostring(L, "recorder.raise = true"), 0);
  const int notATable = Reference("return 42");
  LuaAction missing(false, false, "m", std::to_string(withoutMethods), L);
  LuaAction failing(false, false, "f", std::to_string(raising), L);
  LuaAction number(false, false, "n", std::to_string(notATable), L);
  LuaAction none(false, false, "none", "", L);

  // A caller in the middle of its work: its values must survive every call.
  lua_pushinteger(L, 1);
  // There are three values of different types below any call, so each action must leave the top at
  // exactly 3.
  lua_pushstring(L, "two");
  lua_newtable(L);
  for (LuaAction* action : {&missing, &failing, &number, &none}) {
    action->Undo();
    action->Redo();
    ASSERT_EQ(lua_gettop(L), 3);
  }
  EXPECT_EQ(lua_tointeger(L, 1), 1);
  EXPECT_STREQ(lua_tostring(L, 2), "two");
  EXPECT_TRUE(lua_istable(L, 3));
  lua_settop(L, 0);
  // Only the raising table records its calls before erroring. The empty table, the number and the
  // empty reference call nothing.
  EXPECT_EQ(Eval("table.concat(calls, ',')"), "undo,redo") << "the raising table was called, its errors dropped";
  EXPECT_TRUE(zelcore::testing::Assertions().empty());
}

TEST_F(UndoState, RestorerCallsRestoreStateUnlessDisabled) {
  // Unlike LuaAction, the restorer takes the registry key as an integer.
  LuaStateRestorer restorer(Reference(kRecorder), L);
  lua_pushstring(L, "caller's");
  restorer.RestoreState();
  EXPECT_EQ(lua_gettop(L), 1);
  // While disabled, RestoreState leaves the table uncalled, so the log gets no entry from the
  // middle call.
  restorer.DisableRestorer(true);
  restorer.RestoreState();
  restorer.DisableRestorer(false);
  ASSERT_EQ(luaL_dostring(L, "recorder.raise = true"), 0);
  // The method still runs and records before raising, and its error is dropped without touching
  // the caller's value.
  restorer.RestoreState();
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_STREQ(lua_tostring(L, 1), "caller's");
  EXPECT_EQ(Eval("table.concat(calls, ',')"), "restore,restore") << "none while disabled";
  EXPECT_EQ(Eval("selfSeen == recorder"), "true");
}

TEST_F(UndoState, DestructionReleasesTheReference) {
  // A weak table sees whether the tables are still held.
  ASSERT_EQ(luaL_dostring(L, "weak = setmetatable({}, { __mode = 'v' })"), 0);
  const int actionTable = Reference("local t = {} weak.action = t return t");
  const int restorerTable = Reference("local t = {} weak.restorer = t return t");
  {
    LuaAction action(false, false, "a", std::to_string(actionTable), L);
    LuaStateRestorer restorer(restorerTable, L);
    // Inside the scope, the objects' references keep both tables alive through a full collection.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(Eval("weak.action ~= nil and weak.restorer ~= nil"), "true");
  }
  // Only the destructors release the registry keys, so a collection after the scope clears both
  // weak entries.
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_EQ(Eval("weak.action == nil and weak.restorer == nil"), "true");
}

TEST_F(UndoState, AfterTheStateIsClosedCallsAndDestructionDoNothing) {
  auto action = std::make_unique<LuaAction>(false, false, "a", std::to_string(Reference(kRecorder)), L);
  auto restorer = std::make_unique<LuaStateRestorer>(Reference(kRecorder), L);
  // The objects outlive the state. Marking the state closed before lua_close is what lets their
  // calls and destructors below stay away from the freed state.
  zellua::binding::MarkStateClosed(L);
  lua_close(L);
  L = nullptr;
  action->Undo();
  action->Redo();
  restorer->RestoreState();
  action.reset();
  restorer.reset();
}

TEST_F(UndoState, InitLuaRegistersEmptyLibraries) {
  // Each InitLua pushes its library table and reports one result; the settop drops both.
  EXPECT_EQ(LuaAction::InitLua(L), 1);
  EXPECT_EQ(LuaStateRestorer::InitLua(L), 1);
  lua_settop(L, 0);
  // next(t) == nil holds only for a table with no entries.
  EXPECT_EQ(Eval("type(zelUndoAction) == 'table' and next(zelUndoAction) == nil"), "true");
  EXPECT_EQ(Eval("type(zelLuaStateRestorer) == 'table' and next(zelLuaStateRestorer) == nil"), "true");
}

// Errors the framework cannot see are reported, naming the method and the action.
TEST_F(UndoState, DroppedErrorsAreReportedWithTheMethodAndTheAction) {
  // The trace is cleared so that Reports counts only this test's lines.
  zelcore::testing::ResetTrace();
  const int raising = Reference(kRecorder);
  ASSERT_EQ(luaL_dostring(L, "recorder.raise = true"), 0);
  LuaAction action(false, false, "Move", std::to_string(raising), L);
  action.Undo();
  action.Redo();
  LuaAction missing(false, false, "Empty", std::to_string(Reference("return {}")), L);
  missing.Undo();
  LuaStateRestorer restorer(Reference(kRecorder), L);
  // Running kRecorder again builds a new recorder table and rebinds the global to it. The flag
  // must therefore be set again, while the action's older table keeps its own flag.
  ASSERT_EQ(luaL_dostring(L, "recorder.raise = true"), 0);
  restorer.RestoreState();
  EXPECT_EQ(Reports("the handleActionUndo method of undo action \"Move\": ").size(), 1u);
  EXPECT_EQ(Reports("the handleActionRedo method of undo action \"Move\": ").size(), 1u);
  // Only the action's undo gives this text; its redo and the restorer raise "raised in redo" and
  // "raised in restore".
  EXPECT_EQ(Reports("raised in undo").size(), 1u);
  EXPECT_EQ(Reports("the handleActionUndo method of undo action \"Empty\"").size(), 1u) << "a missing method fails";
  EXPECT_EQ(Reports("the restoreState method of a state restorer: ").size(), 1u);
  EXPECT_EQ(lua_gettop(L), 0);
}

// A table whose reads raise gives what a table without the method gives: nothing is called, the
// error is reported and dropped, the caller's stack is kept.
TEST_F(UndoState, TablesWhoseReadsRaiseAreNotHandled) {
  zelcore::testing::ResetTrace();
  // __index raises for any key, so the very lookup of a method fails.
  const char* const kRaising =
      "return setmetatable({}, { __index = function(_, key) error('no field ' .. key) end })";
  LuaAction action(false, false, "Guarded", std::to_string(Reference(kRaising)), L);
  LuaStateRestorer restorer(Reference(kRaising), L);
  // An error value whose text cannot be had either: __tostring raises.
  LuaAction opaque(false, false, "Opaque", std::to_string(Reference(R"(
    return { handleActionUndo = function()
      error(setmetatable({}, { __tostring = function() error('no text') end }))
    end })")),
                   L);
  lua_pushstring(L, "caller's");
  action.Undo();
  action.Redo();
  restorer.RestoreState();
  opaque.Undo();
  ASSERT_EQ(lua_gettop(L), 1);
  EXPECT_STREQ(lua_tostring(L, 1), "caller's");
  EXPECT_EQ(Reports("no field handleActionUndo").size(), 1u);
  EXPECT_EQ(Reports("no field handleActionRedo").size(), 1u);
  EXPECT_EQ(Reports("no field restoreState").size(), 1u);
  // The report still names the action even though the error value could give no text.
  EXPECT_EQ(Reports("undo action \"Opaque\"").size(), 1u);
}

// A method may destroy the action or restorer that called it and collect garbage; the error it
// raises afterwards is still reported with the action's name.
TEST_F(UndoState, AMethodThatReleasesItsOwnCallerIsSafe) {
  zelcore::testing::ResetTrace();
  // This sets the global "release" to ReleaseHeld.
  lua_register(L, "release", ReleaseHeld);
  const char* const kReleasing = R"(
    calls = 0
    return {
      handleActionUndo = function(self) calls = calls + 1 release() error('after release') end,
      handleActionRedo = function(self) calls = calls + 1 release() end,
      restoreState = function(self) calls = calls + 1 release() end,
    })";
  const struct {
    const char* name;
    void (*run)(LuaAction&);
  } kActionCases[] = {{"undo", [](LuaAction& a) { a.Undo(); }}, {"redo", [](LuaAction& a) { a.Redo(); }}};
  for (const auto& c : kActionCases) {
    // Each round runs the chunk again, which resets calls to 0, so a count of 1 means the method
    // ran exactly once.
    gAction = std::make_unique<LuaAction>(false, false, "Gone", std::to_string(Reference(kReleasing)), L);
    c.run(*gAction);
    // A null gAction shows that the method's own release() destroyed the object while it was being
    // called.
    EXPECT_EQ(gAction, nullptr) << c.name;
    EXPECT_EQ(Eval("calls"), "1") << c.name;
    EXPECT_EQ(lua_gettop(L), 0) << c.name;
  }
  gRestorer = std::make_unique<LuaStateRestorer>(Reference(kReleasing), L);
  gRestorer->RestoreState();
  EXPECT_EQ(gRestorer, nullptr);
  EXPECT_EQ(Eval("calls"), "1");
  // Only the undo round raised, so exactly one report names "Gone", even though the action was
  // destroyed before its error was reported.
  EXPECT_EQ(Reports("the handleActionUndo method of undo action \"Gone\": ").size(), 1u);
  EXPECT_EQ(Reports("after release").size(), 1u);
}
