// "zellua.OSMenu": native menus for scripts, built item by item and shown as popup or context
// menus. A userdata holds one counted reference to its menu; a released one holds none, and its
// methods then do nothing.
#include "zelcore/Strings.h"
#include "zelui/ui/PopupMenu.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Protected.h"
#include "zellua/binding/Text.h"
#include "zellua/binding/Userdata.h"
#include "zellua/limner/Converters.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/utility/OSMenuLua.h"
#include "zellua/zellua.h"

namespace zellua::utility {

namespace {

using zelui::utility::OS_MenuP;

const char* const kOSMenuMetaTableName = "zellua.OSMenu";
const char* const kOSMenuClassName = "OSMenu";

// The userdata block: one counted reference, empty once released.
struct MenuBlock {
  OS_MenuP menu;
};

void ReleaseMenu(void* block) { static_cast<MenuBlock*>(block)->menu.reset(); }
const void* MenuAddress(const void* block) { return static_cast<const MenuBlock*>(block)->menu.get(); }

// __gc drops the reference; __tostring prints the menu's address.
const binding::ObjectLifetime kLifetime{kOSMenuClassName, ReleaseMenu, MenuAddress};

// The flag of the setters: true unless exactly three arguments are given.
bool FlagArgument(lua_State* L) { return lua_gettop(L) == 3 ? lua_toboolean(L, 3) != 0 : true; }

int Release(lua_State* L) {
  zellua_checkOSMenu(L, 1)->reset();
  return 0;
}

// AppendItem(menu, text [, id [, submenu]]) or (menu, text, submenu). Every argument is checked
// before the text is converted.
int AppendItem(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  luaL_checkstring(L, 2);
  int id = 0;
  OS_MenuP* subMenu = nullptr;
  if (lua_type(L, 3) == LUA_TNUMBER) {
    id = binding::CheckInteger<int>(L, 3);
    if (!lua_isnoneornil(L, 4)) subMenu = zellua_checkOSMenu(L, 4);
  } else if (!lua_isnoneornil(L, 3)) {
    subMenu = zellua_checkOSMenu(L, 3);
  }
  if (menu) menu->AppendItem(binding::CheckText(L, 2), id, subMenu != nullptr ? *subMenu : OS_MenuP());
  return 0;
}

int AppendSeparator(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int id = binding::CheckInteger<int>(L, 2);
  if (menu) menu->AppendSeparator(id);
  return 0;
}

int SetItemEnabled(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int position = binding::CheckInteger<int>(L, 2);
  if (menu) menu->SetItemEnabled(position, FlagArgument(L));
  return 0;
}

int SetItemChecked(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int position = binding::CheckInteger<int>(L, 2);
  if (menu) menu->SetItemChecked(position, FlagArgument(L));
  return 0;
}

int SetItemIDChecked(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int id = binding::CheckInteger<int>(L, 2);
  if (menu) menu->SetItemIDChecked(id, FlagArgument(L));
  return 0;
}

int SetItemID(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int position = binding::CheckInteger<int>(L, 2);
  const int id = binding::CheckInteger<int>(L, 3);
  if (menu) menu->SetItemID(position, id);
  return 0;
}

int IsItemSeparator(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int position = binding::CheckInteger<int>(L, 2);
  if (!menu) return 0;
  lua_pushboolean(L, menu->IsItemSeparator(position));
  return 1;
}

int SetItemIDSubMenu(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int id = binding::CheckInteger<int>(L, 2);
  OS_MenuP& subMenu = *zellua_checkOSMenu(L, 3);
  if (menu) menu->SetItemIDSubMenu(id, subMenu);
  return 0;
}

int GetItemSubMenu(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  const int position = binding::CheckInteger<int>(L, 2);
  if (!menu) return 0;
  OS_MenuP subMenu = menu->GetItemSubMenu(position);
  if (!subMenu) return 0;
  return PushOSMenuToLua(L, subMenu);
}

int Size(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  if (!menu) return 0;
  lua_pushinteger(L, menu->Size());
  return 1;
}

int CreateOSMenu(lua_State* L) { return PushOSMenuToLua(L, zelui::utility::CreateOSMenu()); }

// The menus are modal and may run commands, whose scripts may release the menu or the control:
// both are held until the menu returns. The control argument is checked first, but its node is
// looked up and held only once the rectangle or point is read: reading the table may run the
// script's metamethods, which may release the node (a released one shows the menu with no node).
int DoPopupMenu(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  ui::GetControlUserData(L, 2);
  zelcore::RectF32 rect;
  limner::GetRectF32FromLua(L, 3, rect);
  const OS_MenuP shown = menu;
  const ui::HeldNode<zelui::ui::UI_Node> node = ui::HoldNodeAs(L, 2);
  lua_pushinteger(L, zelui::ui::UI_DoPopupMenu(shown, node.get(), rect, true));
  return 1;
}

int DoContextMenu(lua_State* L) {
  OS_MenuP& menu = *zellua_checkOSMenu(L, 1);
  ui::GetControlUserData(L, 2);
  zelcore::PointF32 point;
  limner::GetPointF32FromLua(L, 3, point);
  const OS_MenuP shown = menu;
  const ui::HeldNode<zelui::ui::UI_Node> node = ui::HoldNodeAs(L, 2);
  lua_pushinteger(L, zelui::ui::UI_DoContextMenu(shown, node.get(), point));
  return 1;
}

const luaL_Reg kMethods[] = {{"Release", Release},
                             {"AppendItem", AppendItem},
                             {"AppendSeparator", AppendSeparator},
                             {"SetItemEnabled", SetItemEnabled},
                             {"SetItemChecked", SetItemChecked},
                             {"SetItemIDChecked", SetItemIDChecked},
                             {"SetItemID", SetItemID},
                             {"IsItemSeparator", IsItemSeparator},
                             {"SetItemIDSubMenu", SetItemIDSubMenu},
                             {"GetItemSubMenu", GetItemSubMenu},
                             {"Size", Size},
                             {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {{"CreateOSMenu", CreateOSMenu},
                               {"UI_DoPopupMenu", DoPopupMenu},
                               {"UI_DoContextMenu", DoContextMenu},
                               {nullptr, nullptr}};

int OpenOSMenu(lua_State* L) {
  return binding::OpenModule(L, kOSMenuMetaTableName, kMethods, kOSMenuClassName, kFunctions, nullptr, &kLifetime);
}

}  // namespace

OS_MenuP* zellua_checkOSMenu(lua_State* L, int index) {
  return &binding::CheckUserdata<MenuBlock>(L, index, kOSMenuMetaTableName)->menu;
}

int PushOSMenuToLua(lua_State* L, const OS_MenuP& menu) {
  // A menu pushed before any script opened the module still gets its methods and its __gc.
  binding::PushEmptyBlock<MenuBlock>(L, kOSMenuMetaTableName, luaopen_zellua_OSMenu)->menu = menu;
  return 1;
}

}  // namespace zellua::utility

ZELLUA_OPENER(luaopen_zellua_OSMenu, zellua::utility::OpenOSMenu)
