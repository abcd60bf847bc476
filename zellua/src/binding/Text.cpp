#include "zellua/binding/Text.h"

namespace zellua::binding {

// Into a buffer of the call's own, sized once, on the stack for a short text: pushing may
// collect garbage and run finalizers, which may push text in turn.
int PushUTF8(lua_State* L, const zelcore::UTF16String& text) {
  constexpr std::size_t kShortUnits = 128;
  if (text.size() <= kShortUnits) {
    char bytes[3 * kShortUnits];
    lua_pushlstring(L, bytes, zelcore::UTF16to8(text.data(), text.size(), bytes));
    return 1;
  }
  std::string utf8;
  zelcore::UTF16to8(text, utf8);
  lua_pushlstring(L, utf8.data(), utf8.size());
  return 1;
}

}  // namespace zellua::binding
