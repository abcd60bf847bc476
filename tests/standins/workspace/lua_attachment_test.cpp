// Lua command attachments asked from native code with no Lua call below, as a menu update asks
// them from the event loop: whatever the table and its answers do, the handler gets its answer,
// nothing raises (a raise here would reach Lua's panic and end the test program), and what failed
// is reported with the command it was asked about.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "arx/uisupport/CommandHandler.h"
#include "zelcore/testing.h"
#include "zellua/binding/ErrorReport.h"
#include "zellua/binding/LuaRef.h"
#include "zellua/uisupport/CmdAttachmentLua.h"

namespace {

struct Row {
  const char* name;
  // A chunk that returns the command table.
  const char* table;
  bool enabledHandled;
  // The outs after the enablement question, which starts from false, true and "start".
  bool enabled;
  bool checked;
  const char16_t* text;
  bool runHandled;
  // Text that the report of a dropped error contains; null when nothing is to be reported.
  const char* reported;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const Row kRows[] = {
    {"an empty table", "return {}", false, false, true, u"start", false, nullptr},
    {"a table whose __index raises", "return setmetatable({}, { __index = function() error('no fields') end })",
     false, false, true, u"start", false, "asked about command 5: "},
    {"answers whose __index raises",
     "local answer = setmetatable({}, { __index = function() error('unreadable answer') end })\n"
     "return { doCmdEnable = function() return answer end, doCmdHandle = function() return answer end }",
     false, false, true, u"start", false, "unreadable answer"},
    {"handled, then a field that raises",
     "local answer = setmetatable({ isHandled = true }, { __index = function() error('half an answer') end })\n"
     "return { doCmdEnable = function() return answer end }",
     false, false, true, u"start", false, "half an answer"},
    {"methods that raise error(true)",
     "return { doCmdEnable = function() error(true) end, doCmdHandle = function() error(true) end }", false, false,
     true, u"start", false, "asked to run command 5"},
    {"methods that answer",
     "return { doCmdEnable = function(self, id) return { isHandled = id == 5, isEnabled = true, newDisplayString = 55 } end,\n"
     "         doCmdHandle = function(self, id) return { isHandled = id == 5 } end }",
     true, true, false, u"55", true, nullptr},
    {"a callable table as method",
     "return { doCmdEnable = setmetatable({}, { __call = function(f, self, id) return { isHandled = true, isChecked = true } end }) }",
     true, false, true, u"start", false, nullptr},
};

class LuaAttachment : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    zellua::binding::FlushRepeatedErrors();
    zelcore::testing::ResetTrace();
  }
  void TearDown() override {
    zellua::binding::MarkStateClosed(L);
    lua_close(L);
  }
  int Reports(const std::string& text) const {
    int count = 0;
    for (const std::string& line : zelcore::testing::TraceLog())
      count += line.rfind("Lua error in ", 0) == 0 && line.find(text) != std::string::npos;
    return count;
  }
  lua_State* L = nullptr;
};

TEST_P(LuaAttachment, AnswersFromNativeCodeWithoutRaising) {
  const Row& row = GetParam();
  ASSERT_EQ(luaL_dostring(L, row.table), 0) << lua_tostring(L, -1);
  arx::uisupport::CommandHandler handler;
  handler.AddAttachment(std::make_unique<zel::lua::uisupport::LuaCmdAttachment>(zellua::binding::LuaRef(L, -1)));
  lua_pop(L, 1);
  const int top = lua_gettop(L);

  bool enabled = false, checked = true;
  zelcore::UTF16String text = u"start";
  EXPECT_EQ(handler.CommandEnabled(5, enabled, checked, text), row.enabledHandled);
  EXPECT_EQ(enabled, row.enabled);
  EXPECT_EQ(checked, row.checked);
  EXPECT_EQ(text, row.text);
  EXPECT_EQ(handler.HandleCommand(5), row.runHandled);
  EXPECT_EQ(lua_gettop(L), top) << "the stack is left as it was";
  if (row.reported != nullptr)
    EXPECT_GE(Reports(row.reported), 1) << row.reported;
  else
    EXPECT_EQ(Reports(""), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, LuaAttachment, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

}  // namespace
