#pragma once
// Command attachments for scripts (OS menus: zellua/utility/OSMenuLua.h). A command attachment is
// a Lua table whose methods doCmdEnable and doCmdHandle answer for a command handler; the tables
// they return are read through the four result keys below.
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

// What a result table answers: handled by the truth of isHandled; for an enablement question,
// enabled and checked by truth and the display string when newDisplayString is a string or a
// number (hasDisplay false otherwise, and the caller's string stays as it was).
struct CommandResult {
  bool handled = false;
  bool enabled = false;
  bool checked = false;
  bool hasDisplay = false;
  zelcore::UTF16String display;
};

// Reads the result table at the index; the enablement fields only when asked for and handled.
// Reading runs the table's metamethods: it belongs inside the protected call that got the table.
void ReadCommandResult(lua_State* L, int index, bool enablement, CommandResult& result);

class LuaCmdAttachment : public arx::uisupport::UnifiedDispatchCmdAttachment {
 public:
  // Takes the reference to the command table.
  explicit LuaCmdAttachment(zellua::binding::LuaRef table) : mTable(std::move(table)) {}
  // Registers the library "zelCmdAttachment"; returns 1.
  static int InitLua(lua_State* L);

 protected:
  // Calls the table's doCmdEnable (state given) or doCmdHandle with the command id, inside one
  // protected call that reads the result table too; a missing method, a failed call or a table
  // that raises while it is read all count as not handled.
  bool UnifiedDispatch(int commandId, EnableState* state) override;

 private:
  zellua::binding::LuaRef mTable;
};

// Checks that the value at the index is a table (argument error otherwise) and adds an attachment
// of it to the handler, which owns it.
void installAttachmentIntoHandler(lua_State* L, int index, arx::uisupport::CommandHandler* handler);

}  // namespace zel::lua::uisupport
