#pragma once
// Opens the host's native Lua modules in their fixed order, publishes the host's globals, extends
// the module search paths and runs the boot scripts.
struct lua_State;

namespace zelworkspace {
class Workspace;
}

namespace fennick {

class LuaInitializer {
 public:
  static void Init(lua_State* L, zelworkspace::Workspace* workspace);
  static void LoadEnvironment(lua_State* L);
  static void UpdateRequirePath(lua_State* L);
};

}  // namespace fennick
