/*
 * Builds a call site's description: what was called (default "a Lua function"), its name, then "
 * of " and the object's own words.
 */
#include "zellua/binding/CallSite.h"

namespace zellua::binding {

std::string CallSite::Text() const {
  std::string text = what != nullptr ? what : "a Lua function";
  if (name != nullptr) {
    text += ' ';
    text += name;
  }
  if (describe != nullptr) {
    text += " of ";
    describe(object, text);
  }
  return text;
}

}  // namespace zellua::binding
