// "ImageInterface": images. The userdata holds one counted reference to its image until Release
// or collection; a released image gives no values (and reports nothing).
#include "LimnerInternal.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"

namespace zellua::limner {

const char* const kZelLuaImageInterfaceMetaTableName = "zellua.zelImageInterface";

namespace {

const char* const kZelLuaImageInterfaceClassName = "ImageInterface";

// Release and __gc drop the reference (a second time does nothing); __tostring prints the image's
// address.
const binding::ObjectLifetime kLifetime{kZelLuaImageInterfaceClassName,
                                        binding::ReleaseCounted<ImageBlock, &ImageBlock::image>,
                                        binding::MemberAddress<ImageBlock, &ImageBlock::image>};

int Release(lua_State* L) {
  CheckImage(L, 1);
  return binding::ReleaseObject(L);
}

int GetWidth(lua_State* L) {
  const ::limner::ImageInterface* image = CheckImage(L, 1)->image;
  if (!image) return 0;
  lua_pushnumber(L, binding::ClampToInteger<int>(image->Width()));
  return 1;
}

int GetHeight(lua_State* L) {
  const ::limner::ImageInterface* image = CheckImage(L, 1)->image;
  if (!image) return 0;
  lua_pushnumber(L, binding::ClampToInteger<int>(image->Height()));
  return 1;
}

const luaL_Reg kMethods[] = {
    {"GetWidth", GetWidth}, {"GetHeight", GetHeight}, {"Release", Release}, {nullptr, nullptr}};

}  // namespace

int PushImageToLua(lua_State* L, ::limner::ImageInterface* image) {
  ImageBlock* block =
      PushEmptyBlock<ImageBlock>(L, kZelLuaImageInterfaceMetaTableName, luaopen_zellua_limner_zelImageInterface);
  if (image != nullptr) {
    image->AddRef();
    block->image = image;
  }
  return 1;
}

::limner::ImageInterface* zellua_checkImage(lua_State* L, int index) { return CheckImage(L, index)->image; }

namespace {

int OpenImage(lua_State* L) {
  return binding::OpenModule(L, kZelLuaImageInterfaceMetaTableName, kMethods, kZelLuaImageInterfaceClassName,
                             binding::kNoFunctions, nullptr, &kLifetime);
}

}  // namespace

}  // namespace zellua::limner

ZELLUA_OPENER(luaopen_zellua_limner_zelImageInterface, zellua::limner::OpenImage)
