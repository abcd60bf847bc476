// The wrapper of a node in Lua: its counted node reference and the node timers installed
// through it, how a Lua value is taken back as a wrapper, and how a node is named in the report
// of an error its hooks drop.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "zellua/binding/Userdata.h"
#include "zellua/ui/ControlBindings.h"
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

namespace {

// The Lua functions of the timers installed from Lua on one node, whichever wrapper installed
// them. The node keeps them, through the timer notify function it holds, for as long as it
// lives: a wrapper collected or released leaves its timers running. They hold nothing of the
// node, so a node that nothing else holds dies, and its timers and functions with it.
class NodeTimers {
 public:
  NodeTimers(const NodeTimers&) = delete;
  NodeTimers& operator=(const NodeTimers&) = delete;
  ~NodeTimers() { Table().erase(mNode); }

  // The node's timers, made and handed to the node on first use.
  static NodeTimers& Of(UI_Node& node) {
    if (NodeTimers* timers = Find(node)) return *timers;
    const std::shared_ptr<NodeTimers> timers(new NodeTimers(node));
    node.UI_InstallTimerNotifyFunction(
        std::make_shared<UI_Node::TimerNotifyFunction>([timers](int id) { return timers->Fire(id); }));
    Table()[&node] = timers.get();
    return *timers;
  }

  static NodeTimers* Find(const UI_Node& node) {
    const auto found = Table().find(&node);
    return found == Table().end() ? nullptr : found->second;
  }

  void Set(int id, binding::LuaRef function) {
    mFunctions[id] = std::make_shared<const binding::LuaRef>(std::move(function));
  }
  void Erase(int id) { mFunctions.erase(id); }

  // Calls the function of the timer (no arguments; an error is reported and dropped); false for
  // a timer installed otherwise. The function may remove its own timer or release the node: it
  // is kept, and the node held, until it returns.
  bool Fire(int id) {
    const auto found = mFunctions.find(id);
    if (found == mFunctions.end()) return false;
    const std::shared_ptr<const binding::LuaRef> function = found->second;
    const auto hold = HoldNode(mNode);
    function->Call(NodeSite("the timer function", hold.get()));
    return true;
  }

 private:
  explicit NodeTimers(UI_Node& node) : mNode(&node) {}

  // The timers of each node that has any, by node; an entry goes with its timers. Nodes may die
  // during the process's own teardown, after function-local statics are gone: never destroyed.
  static std::unordered_map<const UI_Node*, NodeTimers*>& Table() {
    static auto* table = new std::unordered_map<const UI_Node*, NodeTimers*>;
    return *table;
  }

  UI_Node* mNode;
  // Shared, so that a firing timer keeps its function while the function removes its timer.
  std::map<int, std::shared_ptr<const binding::LuaRef>> mFunctions;
};

}  // namespace

LuaControlWrapperBase::LuaControlWrapperBase(UI_NodeP node, lua_State* L)
    : mNode(std::move(node)), mLuaState(binding::MainState(L)) {}

LuaControlWrapperBase::~LuaControlWrapperBase() = default;

bool LuaControlWrapperBase::InstallTimer(float interval, binding::LuaRef function, int& timerId) {
  if (!mNode) return false;
  const int id = zelui::ui::UI_NodeManager::Get()->GetUniqueTimerID();
  mNode->UI_InstallTimer(interval, id);
  timerId = id;
  NodeTimers::Of(*mNode).Set(id, std::move(function));
  return true;
}

void LuaControlWrapperBase::RemoveTimer(int id) {
  if (!mNode) return;
  mNode->UI_RemoveTimer(id, true);
  if (NodeTimers* timers = NodeTimers::Find(*mNode)) timers->Erase(id);
}

void LuaControlWrapperBase::ReleaseNode() { mNode.reset(); }

namespace detail {

// Every control class has a metatable of its own, and each of them carries the marker method.
LuaControlWrapperBase** CheckWrapperBlock(lua_State* L, int index) {
  WrapperBlock* block = binding::TestMarkedUserdata<WrapperBlock>(L, index, kControlWrapperIdentifier);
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
  if (PushNodeOrNothing(L, node) == 0) lua_pushnil(L);
}

int PushNodeOrNothing(lua_State* L, UI_Node* node) {
  // Asked before a counted reference is taken: taking one would count the node from none.
  if (UncountedNode::Contains(node)) return 0;
  return LuaControlWrapperFactory(UI_NodeP(node), L) != nullptr ? 1 : 0;
}

}  // namespace zellua::ui
