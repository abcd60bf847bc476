#pragma once
// Command attachments for scripts (OS menus: zellua/utility/OSMenuLua.h). A command attachment is a Lua table whose methods doCmdEnable and doCmdHandle answer for a command
// handler; the tables they return are read through the four result keys below.
#include "arx/uisupport/CommandHandler.h"
#include "zellua/binding/LuaRef.h"

extern "C" {
#include <lua.h>
}

namespace zel::lua::uisupport {

extern const char* const sLuaCmdIsHandledProp;
extern const char* const sLuaCmdIsEnabledProp;
extern const char* const sLuaCmdIsCheckedProp;
extern const char* const sLuaCmdNewDisplayStringProp;

// Reads a result table at the index into the enablement outs: enabled and checked by truth, the
// display string when the field converts to text (left as it was otherwise).
void ReadEnablementResult(lua_State* L, int index, bool& enabled, bool& checked, zelcore::UTF16String& display);

class LuaCmdAttachment : public arx::uisupport::UnifiedDispatchCmdAttachment {
 public:
  // Takes the reference to the command table.
  explicit LuaCmdAttachment(zellua::binding::LuaRef table) : mTable(std::move(table)) {}
  // Registers the library "zelCmdAttachment"; returns 1.
  static int InitLua(lua_State* L);

 protected:
  bool UnifiedDispatch(int commandId, EnableState* state) override;

 private:
  zellua::binding::LuaRef mTable;
};

// Checks that the value at the index is a table (argument error otherwise) and adds an attachment
// of it to the handler, which owns it.
void installAttachmentIntoHandler(lua_State* L, int index, arx::uisupport::CommandHandler* handler);

}  // namespace zel::lua::uisupport
