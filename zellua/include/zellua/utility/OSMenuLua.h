#pragma once
// OS menus for scripts. An OS menu userdata ("zellua.OSMenu") holds one counted reference to its
// menu until it is released or collected.
extern "C" {
#include <lua.h>
}

#include "zelui/OSMenu.h"

namespace zellua::utility {

// Pushes a new "zellua.OSMenu" userdata holding one more reference to the menu (the metatable is
// made when no script opened the module yet); returns 1.
int PushOSMenuToLua(lua_State* L, const zelui::utility::OS_MenuP& menu);
// The menu slot of the OS menu userdata at the index (argument error for other values); the slot
// is empty once the menu was released.
zelui::utility::OS_MenuP* zellua_checkOSMenu(lua_State* L, int index);

}  // namespace zellua::utility
