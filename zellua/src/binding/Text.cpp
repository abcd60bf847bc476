#include "zellua/binding/Text.h"

namespace zellua::binding {

// Into a buffer of the call's own, sized once: pushing may collect garbage and run finalizers,
// which may push text in turn.
int PushUTF8(lua_State* L, const zelcore::UTF16String& text) {
  std::string utf8;
  zelcore::UTF16to8(text, utf8);
  lua_pushlstring(L, utf8.data(), utf8.size());
  return 1;
}

}  // namespace zellua::binding
