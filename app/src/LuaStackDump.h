#pragma once
// The Lua stack written to the trace log.
struct lua_State;

namespace fennick {

// Writes every stack slot to the trace log (when writeTrace and the label is enabled at
// traceLevel), then empties the stack when clearStack.
void DumpLuaStackToConsole(lua_State* L, int traceLevel, bool clearStack, bool writeTrace);

}  // namespace fennick
