#pragma once
// What the workspace's three libraries share: the metatable names of the tab-panel and toolbar
// proxies and the push of a proxy block.
extern "C" {
#include <lua.h>
}

#include "zellua/workspace/WorkspaceLua.h"

namespace zellua::workspace {

inline constexpr char kTabPanelMetaTableName[] = "zellua.zelTabPanel";
inline constexpr char kToolBarMetaTableName[] = "zellua.zelToolBar";

// Pushes a new userdata holding a copy of the proxy, with the named metatable (its module opened
// by opener when no script required it yet); out, when given, receives its block. Returns 1.
int PushProxy(lua_State* L, const TabPanelProxy& value, const char* metaTableName, lua_CFunction opener,
              TabPanelProxy** out);

}  // namespace zellua::workspace
