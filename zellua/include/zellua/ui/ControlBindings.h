#pragma once
// What the control bindings share: the opener's parts and the argument conventions of the
// wrapper methods.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "zelcore/utility/Cast.h"
#include "zellua/ui/LuaControlWrapper.h"

namespace zellua::ui {

inline constexpr char kControlsStackMessage[] = "Cannot grow stack for controls metatables";

// Makes the metatable of every wrapper class (luaL_checkstack before each).
void RegisterWrapperMetatables(lua_State* L);

// A flag whose default is true: the truth of the argument when the call has that many
// arguments, else true.
inline bool FlagDefaultTrue(lua_State* L, int index) { return lua_gettop(L) < index || lua_toboolean(L, index) != 0; }

// The object as a T when its class is exactly T, converted without a search through its bases;
// null otherwise, and always for a T that is not derived from U. The fast path of the conversions
// that then fall back to dynamic_cast, for objects that are nearly always exactly a T.
template <class T, class U>
T* AsExactly(U* object) {
  if constexpr (std::is_base_of_v<U, T>) {
    if (object != nullptr && typeid(*object) == typeid(T)) return static_cast<T*>(object);
  }
  return nullptr;
}

// The node as a T through the framework's checked conversion (which throws for a node of another
// class). A node of exactly the class T, the usual case, is converted without the search through
// its bases.
template <class T>
T* ConvertNode(UI_Node* node) {
  if (T* exact = AsExactly<T>(node)) return exact;
  return zelcore::utility::NonOptionalDynamicCast<T>(node);
}

// The node of the wrapper at the index as a T (ConvertNode); null when the wrapper was released.
// "Bad user data" for a value that is no wrapper.
template <class T>
T* NodeAs(lua_State* L, int index) {
  UI_Node* node = GetControlNode(L, index);
  return node != nullptr ? ConvertNode<T>(node) : nullptr;
}

// A node as a T, held by a counted reference for as long as this value lives: the one way the
// bindings hold a node. A method or callback whose work may run Lua (a hook, a callback, a change
// message, a command) holds its node this way, so that the script may release the node, its
// parent or its window meanwhile. T may be a class the node's class mixes in (the text-control
// base); the node itself is held.
template <class T>
class HeldNode {
 public:
  HeldNode() = default;
  HeldNode(UI_NodeP node, T* object) : mNode(std::move(node)), mObject(object) {}

  explicit operator bool() const { return mObject != nullptr; }
  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }

 private:
  UI_NodeP mNode;
  T* mObject = nullptr;
};

// The node of the wrapper as a T (the checked conversion, as NodeAs), held; empty for no wrapper
// or a released one. For a wrapper a method took from its argument when nothing could run since
// (no Lua, so nothing could release the node or collect the wrapper).
template <class T = UI_Node>
HeldNode<T> HoldNodeOf(LuaControlWrapperBase* wrapper) {
  UI_NodeP node(wrapper != nullptr ? wrapper->GetNode() : nullptr);
  if (!node) return {};
  T* object = ConvertNode<T>(node.get());
  return {std::move(node), object};
}

// The held node of the wrapper at the index as a T (HoldNodeOf); empty when the wrapper was
// released. Take it after the method's arguments are read: reading a table may run the script's
// metamethods, which may release the node.
template <class T = UI_Node>
HeldNode<T> HoldNodeAs(lua_State* L, int index) {
  return HoldNodeOf<T>(GetControlUserData(L, index));
}

// A node whose constructor or destructor runs code that may hold it (Lua, or an override that
// holds its node), for that time: no counted reference holds the node then (before its first one,
// or after its last), so a hold would end it when the hold goes. HoldNode reaches a node inside
// such a scope without holding it, and such a node gets no wrapper (PushNodeOrNothing). Scopes are
// few and short: the set is nearly always empty.
class UncountedNode {
 public:
  explicit UncountedNode(const UI_Node* node);
  ~UncountedNode();
  UncountedNode(const UncountedNode&) = delete;
  UncountedNode& operator=(const UncountedNode&) = delete;

  static bool Contains(const UI_Node* node);

 private:
  const UI_Node* mNode;
};

// The node held (empty for none): a node found without a wrapper (a panel or tab the workspace
// owns, a node a callback is given) or a node's own `this`. Every node the system makes is held by
// a counted reference from the moment it is made, and a constructor or destructor that runs such
// code marks its node (UncountedNode), so that any node can be held.
template <class T>
HeldNode<T> HoldNode(T* node) {
  if (UncountedNode::Contains(node)) return {UI_NodeP(), node};
  return {UI_NodeP(node), node};
}

}  // namespace zellua::ui
