#include <sstream>
#include <string>
#include <thread>

extern "C" {
#include <lua.h>
}

#include "LuaStackDump.h"
#include "zelcore/Trace.h"

namespace fennick {

namespace {

const std::string sTrue = "true";
const std::string sFalse = "false";

// The trace facility answers whether it enables the label at the level, each time from its current
// settings, so a change of them counts from the next line on.
void WriteSlot(const std::string& label, int traceLevel, const std::string& value) {
  if (!zelcore::trace::IsEnabled(label, traceLevel)) return;
  std::ostringstream line;
  line << "<" << std::this_thread::get_id() << "> <" << label << "> <" << traceLevel << "> " << value << "\n";
  zelcore::trace::Write(line.str());
}

}  // namespace

void DumpLuaStackToConsole(lua_State* L, int traceLevel, bool clearStack, bool writeTrace) {
  if (writeTrace) {
    for (int i = 1; i <= lua_gettop(L); ++i) {
      switch (lua_type(L, i)) {
        case LUA_TBOOLEAN:
          WriteSlot("LuaPCall stackdump Boolean: ", traceLevel, lua_toboolean(L, i) ? sTrue : sFalse);
          break;
        case LUA_TNUMBER: {
          std::ostringstream number;
          number << lua_tonumber(L, i);
          WriteSlot("LuaPCall stackdump Number: ", traceLevel, number.str());
          break;
        }
        case LUA_TSTRING: {
          size_t length = 0;
          const char* text = lua_tolstring(L, i, &length);
          WriteSlot("LuaPCall stackdump String: ", traceLevel, std::string(text, length));
          break;
        }
        default:
          WriteSlot("LuaPCall stackdump Type: ", traceLevel, lua_typename(L, lua_type(L, i)));
          break;
      }
    }
  }
  if (clearStack) lua_settop(L, 0);
}

}  // namespace fennick
