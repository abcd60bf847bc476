// The wrapper of a node in Lua: its counted node reference and the node timers installed
// through it, how a Lua value is taken back as a wrapper, and how a node is named in the report
// of an error its hooks drop.
#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "zellua/binding/Userdata.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zelui/NodeManager.h"

namespace zellua::ui {

namespace {

// The userdata block of a wrapper: one pointer, null once collected through __gc.
struct WrapperBlock {
  LuaControlWrapperBase* wrapper;
};

// The class of the node without its namespaces, as its author knows it.
std::string ClassName(const UI_Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  std::free(demangled);
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace

void DescribeNode(const void* object, std::string& text) {
  const auto* node = static_cast<const UI_Node*>(object);
  if (node == nullptr) {
    text += "a node";
    return;
  }
  text += ClassName(*node);
  const std::string& id = node->UI_GetNodeID();
  if (id.empty()) return;
  text += " \"";
  text += id;
  text += '"';
}

LuaControlWrapperBase::LuaControlWrapperBase(UI_NodeP node, lua_State* L)
    : mNode(std::move(node)),
      mLuaState(binding::MainState(L)),
      mSelf(std::make_shared<LuaControlWrapperBase*>(this)),
      mTimerNotify(std::make_shared<UI_Node::TimerNotifyFunction>(
          [self = mSelf](int id) { return *self != nullptr && (*self)->UI_DoTimerNotify(id); })) {}

LuaControlWrapperBase::~LuaControlWrapperBase() {
  *mSelf = nullptr;
  if (mNode) {
    for (const auto& timer : mTimers) mNode->UI_RemoveTimer(timer.first, true);
    mNode->UI_RemoveTimerNotifyFunction(mTimerNotify);
  }
}

bool LuaControlWrapperBase::UI_DoTimerNotify(int id) {
  const auto found = mTimers.find(id);
  if (found == mTimers.end()) return false;
  // The function may remove its own timer, release the node or let the wrapper be collected
  // while it runs: nothing of the wrapper is used once it is called.
  const std::shared_ptr<const binding::LuaRef> function = found->second.function;
  const UI_NodeP hold = zelui::ui::HoldDuringDispatch(found->second.node);
  const binding::CallSite site = NodeSite("the timer function", hold.get());
  function->Call(site);
  return true;
}

bool LuaControlWrapperBase::InstallTimer(float interval, binding::LuaRef function, int& timerId) {
  if (!mNode) return false;
  const int id = zelui::ui::UI_NodeManager::Get()->GetUniqueTimerID();
  mNode->UI_InstallTimer(interval, id);
  timerId = id;
  mNode->UI_InstallTimerNotifyFunction(mTimerNotify);
  mTimers[id] = Timer{std::make_shared<const binding::LuaRef>(std::move(function)), mNode.get()};
  return true;
}

void LuaControlWrapperBase::RemoveTimer(int id) {
  if (!mNode) return;
  mNode->UI_RemoveTimer(id, true);
  mTimers.erase(id);
}

void LuaControlWrapperBase::ReleaseNode() { mNode.reset(); }

namespace {

// The registry key of the marker's name as a Lua string, kept so that the test below finds the
// marker without hashing its name on every method call.
const char kMarkerNameKey = 0;

void PushMarkerName(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kMarkerNameKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_type(L, -1) == LUA_TSTRING) return;
  lua_pop(L, 1);
  lua_pushstring(L, kControlWrapperIdentifier);
  lua_pushlightuserdata(L, const_cast<char*>(&kMarkerNameKey));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// The block of a full userdata of one pointer whose metatable has a function under the marker;
// null for any other value. The marker is read raw, so that no metamethod runs.
WrapperBlock* MarkedBlock(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(WrapperBlock) ||
      !lua_getmetatable(L, index))
    return nullptr;
  PushMarkerName(L);
  lua_rawget(L, -2);
  const bool marked = lua_isfunction(L, -1);
  lua_pop(L, 2);
  return marked ? static_cast<WrapperBlock*>(lua_touserdata(L, index)) : nullptr;
}

}  // namespace

namespace detail {

LuaControlWrapperBase** CheckWrapperBlock(lua_State* L, int index) {
  WrapperBlock* block = MarkedBlock(L, index);
  if (block == nullptr) luaL_error(L, "Bad user data");
  return &block->wrapper;
}

LuaControlWrapperBase** PushWrapperBlock(lua_State* L, const char* metaTableName) {
  // A node handed to Lua before any script opened the controls still gets its methods.
  return &binding::PushEmptyBlock<WrapperBlock>(L, metaTableName, luaopen_LuaControls)->wrapper;
}

}  // namespace detail

LuaControlWrapperBase* GetControlUserData(lua_State* L, int index) {
  return *detail::CheckWrapperBlock(L, index);
}

UI_Node* GetControlNode(lua_State* L, int index) {
  LuaControlWrapperBase* wrapper = GetControlUserData(L, index);
  return wrapper != nullptr ? wrapper->GetNode() : nullptr;
}

void PushNodeOrNil(lua_State* L, UI_Node* node) {
  if (LuaControlWrapperFactory(UI_NodeP(node), L) == nullptr) lua_pushnil(L);
}

}  // namespace zellua::ui
