// "Theme": colours and fonts of the UI framework's theme. A userdata holds one counted reference
// to a theme; Release (or collection) drops it, and the theme goes with its last reference. A
// released theme reports its use and does nothing.
#include "zellua/ui/theme/Theme.h"

#include "zelui/ui/Theme.h"
#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Userdata.h"
#include "zellua/limner/Converters.h"
#include "zellua/zellua.h"
#include "zellua/binding/Text.h"

namespace zellua::theme {

namespace {

// This metatable name is what CheckUserdata and PushEmptyBlock match, so every theme userdata this
// module makes or accepts carries it.
const char* const kZelLuaThemeMetaTableName = "zellua.zelTheme";
const char* const kZelLuaThemeClassName = "Theme";
const char* const kZelLuaThemeTypeName = "zelTheme";

using zelui::ui::Theme;

// The size the framework's themes are made with.
constexpr int kThemeColorCount = 379;
// New themes get this many colour slots and font slots; the font constants below, 0 to 2, stay
// under the font count of 3, and the colour constants, 277 to 303, stay under the colour count of
// 379.
constexpr int kThemeFontCount = 3;

// Null after Release or collection, once ZELLUA_FAIL has reported the use; each caller then skips
// its work.
Theme* LiveTheme(ThemeBlock* block) {
  if (block->theme == nullptr) ZELLUA_FAIL("\"Attempting to use a released Theme\" && 0", nullptr);
  return block->theme;
}

// The colour table at index; the outputs start black and transparent.
zelcore::ColorRGBA ColorArgument(lua_State* L, int index) {
  zelcore::ColorRGBA color;
  limner::GetColorRGBAFromLua(L, index, color);
  return color;
}

// Release and __gc drop the userdata's reference (a second time does nothing); __tostring prints
// the theme's address, null once released.
const binding::ObjectLifetime kLifetime{kZelLuaThemeTypeName, binding::ReleaseCounted<ThemeBlock, &ThemeBlock::theme>,
                                        binding::MemberAddress<ThemeBlock, &ThemeBlock::theme>};

// Checks the type first, so Release on anything but a theme userdata is an argument error and
// never reaches ReleaseObject.
int Release(lua_State* L) {
  zellua_checkTheme(L, 1);
  return binding::ReleaseObject(L);
}

// The id and the colour are read before the theme is looked up, so bad arguments raise an error
// even on a released theme.
int SetThemeColor(lua_State* L) {
  ThemeBlock* block = zellua_checkTheme(L, 1);
  const int id = binding::CheckInteger<int>(L, 2);
  const zelcore::ColorRGBA color = ColorArgument(L, 3);
  Theme* theme = LiveTheme(block);
  if (theme != nullptr) theme->SetColor(id, color);
  return 0;
}

// The module functions from here to SetColor take no userdata: argument 1 is the id, and the
// lookups go to the framework rather than to a theme made here.
int GetColor(lua_State* L) {
  const int id = binding::CheckInteger<int>(L, 1);
  return limner::PushColorRGBAToLua(L, zelui::ui::GetColor(id));
}

int GetFontName(lua_State* L) {
  const int id = binding::CheckInteger<int>(L, 1);
  return binding::PushUTF8(L, zelui::ui::GetFontName(id));
}

int GetFontSize(lua_State* L) {
  const int id = binding::CheckInteger<int>(L, 1);
  lua_pushnumber(L, zelui::ui::GetFontSize(id));
  return 1;
}

int HasColor(lua_State* L) {
  const int id = binding::CheckInteger<int>(L, 1);
  lua_pushboolean(L, Theme::Get().HasColor(id));
  return 1;
}

// Changes the theme that Theme::Get returns, whereas SetThemeColor changes a userdata's own theme.
int SetColor(lua_State* L) {
  const int id = binding::CheckInteger<int>(L, 1);
  const zelcore::ColorRGBA color = ColorArgument(L, 2);
  Theme::Get().SetColor(id, color);
  return 0;
}

// The block is pushed empty before the theme exists; AddRef gives the block the one reference that
// Release or __gc later drops through kLifetime.
int NewTheme(lua_State* L) {
  auto* block = binding::PushEmptyBlock<ThemeBlock>(L, kZelLuaThemeMetaTableName);
  Theme* theme = new Theme(kThemeColorCount, kThemeFontCount);
  theme->AddRef();
  block->theme = theme;
  return 1;
}

// Hands a live theme to the framework's registry under the name converted to wide text; a released
// theme registers nothing.
int RegisterTheme(lua_State* L) {
  ThemeBlock* block = zellua_checkTheme(L, 1);
  const char* name = luaL_checkstring(L, 2);
  Theme* theme = LiveTheme(block);
  if (theme != nullptr) Theme::RegisterTheme(binding::WideText(name), zelui::ui::ThemeP(theme));
  return 0;
}

// These methods sit on theme userdata; kFunctions below go on the module table.
const luaL_Reg kMethods[] = {{"SetThemeColor", SetThemeColor}, {"Release", Release}, {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {{"GetColor", GetColor},       {"GetFontName", GetFontName},
                               {"GetFontSize", GetFontSize}, {"HasColor", HasColor},
                               {"SetColor", SetColor},       {"NewTheme", NewTheme},
                               {"RegisterTheme", RegisterTheme}, {nullptr, nullptr}};

// Each constant is an id for the functions above: the Text_ ones are font ids and the Color_ ones
// are colour ids.
const binding::IntConstant kConstants[] = {{"Color_TabBackground", 277},
                                           {"Color_StaticTextNormalText", 282},
                                           {"Color_StaticTextDisableText", 283},
                                           {"Color_TextOnDarkBackground", 303},
                                           {"Color_ToolBarWellStartGradient", 295},
                                           {"Color_ToolBarWellEndGradient", 296},
                                           {"Text_Main_Large", 0},
                                           {"Text_Main_Small", 1},
                                           {"Text_Title", 2},
                                           {"kColor_ApplicationDomainStart", 10000},
                                           {nullptr, 0}};

}  // namespace

// Raises an argument error unless the value at index is a userdata with this module's metatable.
ThemeBlock* zellua_checkTheme(lua_State* L, int index) {
  return binding::CheckUserdata<ThemeBlock>(L, index, kZelLuaThemeMetaTableName);
}

// Registers the metatable, methods, functions and constants, with kLifetime supplying Release's
// drop, __gc and __tostring.
int luaopen_zelluaTheme(lua_State* L) {
  return binding::OpenModule(L, kZelLuaThemeMetaTableName, kMethods, kZelLuaThemeClassName, kFunctions, kConstants,
                             &kLifetime);
}

}  // namespace zellua::theme

// Exports the opener under the name luaopen_zellua_zelTheme.
ZELLUA_OPENER(luaopen_zellua_zelTheme, zellua::theme::luaopen_zelluaTheme)
