/*
 * Makes a userdata block of the proxy type under the named metatable, copies the proxy into it,
 * and optionally hands the block back.
 */
#include "Proxies.h"

#include "zellua/binding/Userdata.h"

namespace zellua::workspace {

int PushProxy(lua_State* L, const TabPanelProxy& value, const char* metaTableName, lua_CFunction opener,
              TabPanelProxy** out) {
  TabPanelProxy* block = binding::PushEmptyBlock<TabPanelProxy>(L, metaTableName, opener);
  *block = value;
  if (out != nullptr) *out = block;
  return 1;
}

}  // namespace zellua::workspace
