// Stopping running Lua from outside: the interrupting hook raises at the next thing the state
// does, a script that catches the error cannot run on, no message handler runs, and however the
// raise ends the state has its own allocator again.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "LuaStateFixture.h"
#include "zellua/binding/Interrupt.h"

namespace b = zellua::binding;

namespace {

// interrupt(): the request, at the point of the script where a test wants it.
int Interrupt(lua_State* L) {
  b::InterruptLua(L, "quit requested (test)");
  return 0;
}

struct InterruptCase {
  const char* name;
  const char* chunk;
  int status;
};

// The last case brings the collector to the finalisers, runs the first (which says so), and gives
// it the debt that makes the hook's own allocation run a step: that step runs the next finaliser,
// which raises a table without asking for a block, so that no block is ever refused.
const InterruptCase kCases[] = {
    {"a loop", "interrupt() while true do end", LUA_ERRMEM},
    {"a loop that catches the error", "while true do pcall(function() interrupt() while true do end end) end",
     LUA_ERRMEM},
    {"an error handler that loops",
     "while true do xpcall(function() interrupt() while true do end end, function() while true do end end) end",
     LUA_ERRMEM},
    {"a finaliser that raises in the hook's allocation", R"(
       collectgarbage("collect")
       collectgarbage("setstepmul", 1)
       among, finalised = false, false
       local raised = {}
       local function garbage()
         local last = newproxy(true)
         getmetatable(last).__gc = function() finalised = true error(raised) end
         local first = newproxy(true)
         getmetatable(first).__gc = function() among = true end
       end
       garbage()
       repeat collectgarbage("step", 0) until among
       local debt = string.rep("x", 4096)
       interrupt())",
     LUA_ERRRUN},
};

struct LuaInterruption : LuaStateFixture {
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "interrupt", Interrupt);
    own = lua_getallocf(L, &ownData);
  }
  void TearDown() override {
    b::EndLuaInterruption(L);
    LuaStateFixture::TearDown();
  }
  lua_Alloc own = nullptr;
  void* ownData = nullptr;
};

TEST_F(LuaInterruption, RaisesAtTheNextStepAndLeavesTheStatesAllocatorInPlace) {
  for (const InterruptCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(luaL_loadstring(L, c.chunk), 0);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), c.status) << (lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
    lua_pop(L, 1);
    void* data = nullptr;
    EXPECT_EQ(lua_getallocf(L, &data), own) << "the allocator is still swapped";
    EXPECT_EQ(data, ownData);
    EXPECT_TRUE(b::LuaInterrupted());
    EXPECT_TRUE(b::EndLuaInterruption(L)) << "the hook raised";
    EXPECT_FALSE(b::LuaInterrupted());
    EXPECT_EQ(Run("local t = {} for i = 1, 1000 do t[i] = tostring(i) end"), "ok") << "runs on once ended";
  }
  lua_getglobal(L, "finalised");
  EXPECT_TRUE(lua_toboolean(L, -1)) << "the finaliser that raises ran";
  lua_pop(L, 1);
}

}  // namespace
