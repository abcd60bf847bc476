#pragma once
// Errors that a call into Lua drops (the caller goes on with the result its rule gives a failed
// call) are still reported, on standard error and in the trace log, so that the person writing
// the script sees them: one line naming where the error came from and its message, then the Lua
// traceback where one was taken. The same message from the same place is reported once and then
// counted; the count is reported with the message at most every few seconds while it repeats, and
// once more when the state closes. Long texts are cut (zelwebview::RepeatedReports).
#include <string>

extern "C" {
#include <lua.h>
}

#include "zellua/binding/CallSite.h"

namespace zellua::binding {

// Reports the error of a call from the site with the message (and the traceback, which may be
// empty).
void ReportError(const CallSite& site, const std::string& message, const std::string& traceback = std::string());

// The text of a Lua error value: a string or number as it is, a value whose __tostring gives a
// string that string, anything else "(error object is a <type> value)"; a text longer than a
// report keeps is cut as the report cuts it (zelwebview::ReportText), without a copy of the whole.
// Calls the __tostring metamethod inside a protected call; raises nothing.
std::string ErrorValueText(lua_State* L, int index);

// Reports the count of every message repeated since it was last reported, and forgets them all;
// called when the state closes.
void FlushRepeatedErrors();

}  // namespace zellua::binding
