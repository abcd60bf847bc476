// "OSLaunchUtils": opens URLs in the default browser. Text that makes no URL opens nothing.
#include <memory>

#include "os/PlatformString.h"
#include "os/URL.h"
#include "zellua/binding/Module.h"
#include "zellua/zellua.h"
#include "zellua/binding/Text.h"

namespace zellua::utility {

namespace {

const char* const kZelLuaOSLaunchUtilsMetaTableName = "zellua.OSLaunchUtils";
const char* const kZelLuaOSLaunchUtilsClassName = "OSLaunchUtils";

// A platform object held by its one reference, given back when the holder goes; null holds nothing.
struct ReleaseCF {
  void operator()(const os::CFObject* object) const { os::CFRelease(object); }
};
template <typename T>
using CFHolder = std::unique_ptr<const T, ReleaseCF>;

int OpenURLInDefaultBrowser(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  const CFHolder<os::CFString> string(zelcore::utility::ZELtoMAC(binding::WideText(text)));
  const CFHolder<os::CFURL> url(os::CFURLCreateWithString(nullptr, string.get(), nullptr));
  if (url) os::LSOpenCFURLRef(url.get(), nullptr);
  return 0;
}

const luaL_Reg kFunctions[] = {{"OpenURLInDefaultBrowser", OpenURLInDefaultBrowser}, {nullptr, nullptr}};

int OpenLaunchUtils(lua_State* L) {
  return binding::OpenModule(L, kZelLuaOSLaunchUtilsMetaTableName, nullptr, kZelLuaOSLaunchUtilsClassName, kFunctions);
}

}  // namespace

}  // namespace zellua::utility

ZELLUA_OPENER(luaopen_zellua_OSLaunchUtils, zellua::utility::OpenLaunchUtils)
