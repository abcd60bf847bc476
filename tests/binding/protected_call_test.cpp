// The one call path from native code into Lua: everything done on script values runs inside one
// protected call, errors are reported once with where they came from and then counted, the stack
// is left as found, and a failed call's error value stands in for its result.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "LuaStateFixture.h"
#include "zelcore/testing.h"
#include "zellua/binding/ErrorReport.h"
#include "zellua/binding/LuaRef.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/binding/Protected.h"

namespace b = zellua::binding;

namespace {

struct ProtectedCall : LuaStateFixture {
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    b::FlushRepeatedErrors();
    zelcore::testing::ResetTrace();
  }
  b::LuaRef Global(const char* name) {
    lua_getglobal(L, name);
    b::LuaRef ref(L, -1);
    lua_pop(L, 1);
    return ref;
  }
  // The trace lines that mention the text.
  int Reported(const std::string& text) {
    int count = 0;
    for (const std::string& line : zelcore::testing::TraceLog()) count += line.find(text) != std::string::npos;
    return count;
  }
};

void DescribeTestObject(const void* object, std::string& text) { text += static_cast<const char*>(object); }

const b::CallSite kSite{"the test hook"};

int PushFive(lua_State* L) {
  lua_pushinteger(L, 5);
  return 1;
}

// Raises its argument, with a C++ object alive in the frame.
int RaiseArgument(lua_State* L) {
  const std::string held(100, 'x');
  lua_pushvalue(L, 1);
  return lua_error(L);
}

}  // namespace

// Each failing value: the truth the error value gives where it stands in the result's place (a
// failed call is never the boolean true), and the text the report gives it.
TEST_F(ProtectedCall, FailedCallsGiveTheirErrorValueAsTheResultAndAreReported) {
  struct Case {
    const char* body;
    bool truth;
    const char* reported;
  };
  const Case kCases[] = {
      {"error('a message')", true, "a message"},
      {"error(false)", false, "(error object is a boolean value)"},
      {"error()", false, "(error object is a nil value)"},
      {"error(true)", true, "(error object is a boolean value)"},
      {"error(setmetatable({}, {__tostring = function() return 'as text' end}))", true, "as text"},
      {"error(setmetatable({}, {__tostring = function() error('no text') end}))", true,
       "(error object is a table value)"},
      {"error(12)", true, ": 12"},
  };
  lua_pushinteger(L, 99);  // a caller's frame below the call
  for (const Case& c : kCases) {
    ASSERT_EQ(Run((std::string("function hook() ") + c.body + " end").c_str()), "ok");
    const b::LuaRef hook = Global("hook");
    zelcore::testing::ResetTrace();
    EXPECT_EQ(hook.CallForTruth(kSite, PushFive), c.truth) << c.body;
    EXPECT_EQ(hook.CallForTrue(kSite, PushFive), false) << c.body;
    EXPECT_EQ(lua_gettop(L), 1) << c.body;
    EXPECT_EQ(Reported(std::string("Lua error in the test hook: ")), 1) << c.body << ": once, then counted";
    EXPECT_EQ(Reported(c.reported), 1) << c.body;
    b::FlushRepeatedErrors();
    EXPECT_EQ(Reported("the test hook repeated 1 more time"), 1) << c.body;
  }
}

TEST_F(ProtectedCall, ResultsAreReadInsideTheCallAndTheirRulesHold) {
  ASSERT_EQ(Run("function twice(x) return x * 2, 'second' end "
                "function answer() return setmetatable({}, {__index = function() error('no field') end}) end "
                "function truthy() return 0 end function falsy() return nil end function yes() return true end"),
            "ok");
  lua_pushinteger(L, 99);
  lua_Integer doubled = 0;
  std::string second;
  const b::Outcome ran = Global("twice").Call(kSite, PushFive, 2, [&](lua_State* S) {
    doubled = lua_tointeger(S, -2);
    second = lua_tostring(S, -1);
  });
  EXPECT_TRUE(ran.Done());
  EXPECT_EQ(doubled, 10);
  EXPECT_EQ(second, "second");

  bool read = false;
  const b::Outcome raising = Global("answer").Call(kSite, PushFive, 1, [&](lua_State* S) {
    lua_getfield(S, -1, "isHandled");
    read = true;
  });
  EXPECT_TRUE(raising.Failed()) << "a result table whose __index raises fails the call";
  EXPECT_FALSE(read);
  EXPECT_EQ(Reported("no field"), 1);

  EXPECT_EQ(Global("truthy").CallForTruth(kSite, PushFive), true);
  EXPECT_EQ(Global("truthy").CallForTrue(kSite, PushFive), false) << "only the boolean true is true";
  EXPECT_EQ(Global("falsy").CallForTruth(kSite, PushFive), false);
  EXPECT_EQ(Global("yes").CallForTrue(kSite, PushFive), true);
  EXPECT_EQ(b::LuaRef().CallForTruth(kSite, PushFive), std::nullopt) << "nothing called, no result";
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(lua_tointeger(L, 1), 99);
}

// Work on script values outside a called function: a raising __index, a C++ exception and a
// raise while pushing arguments all fail the protected call, with nothing leaked (the sanitizers
// watch the strings) and the arguments handed in gone from the stack.
TEST_F(ProtectedCall, EveryRaiseInTheWorkIsCaught) {
  ASSERT_EQ(Run("t = setmetatable({}, {__index = function(_, k) error('reading ' .. k) end})"), "ok");
  lua_pushinteger(L, 99);
  lua_getglobal(L, "t");
  const b::Outcome read = b::RunProtected(L, kSite, 1, [](lua_State* S) {
    const std::string held(100, 'x');  // destroyed as the error unwinds
    lua_getfield(S, 1, "doCmdHandle");
  });
  EXPECT_TRUE(read.Failed());
  EXPECT_EQ(Reported("reading doCmdHandle"), 1);
  EXPECT_EQ(lua_gettop(L), 1) << "the argument went into the call";

  const b::Outcome thrown = b::RunProtected(L, kSite, [](lua_State*) {
    const std::string held(100, 'y');
    throw std::runtime_error("a native fault");
  });
  EXPECT_TRUE(thrown.Failed());
  EXPECT_EQ(Reported("a native fault"), 1);

  ASSERT_EQ(Run("function f() end"), "ok");
  const b::Outcome pushing = Global("f").Call(kSite, [](lua_State* S) {
    const std::string held(100, 'z');
    return luaL_error(S, "while pushing");
  });
  EXPECT_TRUE(pushing.Failed());
  EXPECT_EQ(Reported("while pushing"), 1);
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ProtectedCall, ReportNamesTheObjectAndCarriesTheTraceback) {
  ASSERT_EQ(Run("local function inner() error('deep') end function outer() inner() end"), "ok");
  const b::CallSite site{"the uiDraw hook", DescribeTestObject, "UI_Checkbox \"ok\""};
  EXPECT_TRUE(Global("outer").Call(site).Failed());
  const auto& log = zelcore::testing::TraceLog();
  ASSERT_FALSE(log.empty());
  const std::string& report = log.back();
  EXPECT_EQ(report.rfind("Lua error in the uiDraw hook of UI_Checkbox \"ok\": [string \"local function", 0), 0)
      << report;
  EXPECT_NE(report.find("stack traceback:"), std::string::npos) << report;
  EXPECT_NE(report.find("in function 'inner'"), std::string::npos) << report;
  EXPECT_NE(report.find("in function <"), std::string::npos) << "outer, called from native code: " << report;
}

// A hook that fails on every turn gives one line, and its count when the state closes; another
// message from the same place, or the same message from elsewhere, is a report of its own.
TEST_F(ProtectedCall, RepeatedErrorsAreCountedNotRepeated) {
  ASSERT_EQ(Run("function hook(text) error(text, 0) end"), "ok");
  const b::LuaRef hook = Global("hook");
  const auto pushText = [](const char* text) {
    return [text](lua_State* S) {
      lua_pushstring(S, text);
      return 1;
    };
  };
  for (int i = 0; i < 100; ++i) hook.Call(kSite, pushText("always"));
  hook.Call(kSite, pushText("other"));
  hook.Call(b::CallSite{"a second hook"}, pushText("always"));
  EXPECT_EQ(Reported("always"), 2) << "the test hook and a second hook";
  EXPECT_EQ(Reported("other"), 1);
  EXPECT_EQ(zelcore::testing::TraceLog().size(), 3u);
  b::FlushRepeatedErrors();
  EXPECT_EQ(Reported("Lua error in the test hook repeated 99 more times: always"), 1);
  EXPECT_EQ(zelcore::testing::TraceLog().size(), 4u);
}

// A table raised through a bound function and through the trampoline reaches the script's pcall
// as the very table; nothing native catches it on the way.
TEST_F(ProtectedCall, ATableErrorValueReachesTheScriptUnchanged) {
  lua_register(L, "raise", b::Protected<RaiseArgument>);
  b::PushProtectedFunction(L, RaiseArgument);
  lua_setglobal(L, "raiseClosure");
  EXPECT_EQ(Run("local t = {} local ok, e = pcall(raise, t) assert(not ok and e == t) "
                "ok, e = pcall(raiseClosure, t) assert(not ok and e == t)"),
            "ok");
}

// An idle hook the script does not define is not an error: nothing is reported.
TEST_F(ProtectedCall, AMissingGlobalHookIsNotReported) {
  const b::LuaRef hook = b::GlobalHookRef(L, "fennick_DoIdleLoop");
  EXPECT_TRUE(hook.Call(kSite).Done());
  EXPECT_TRUE(zelcore::testing::TraceLog().empty());
  ASSERT_EQ(Run("fennick_DoIdleLoop = 42"), "ok");
  EXPECT_TRUE(hook.Call(kSite).Failed()) << "a value that is not callable is still called, and fails";
}
