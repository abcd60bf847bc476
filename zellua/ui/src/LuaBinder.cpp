// The binding table a node keeps in its user data, the operation binder with the node's hooks,
// and the change binders of control views.
#include <algorithm>
#include <iterator>

#include "zellua/binding/Module.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaBinder.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/ui/LuaEvents.h"
#include "zelui/limner/Limner.h"

namespace zellua::ui {

using zelui::controls::UI_ControlMessage;
using zelui::controls::UI_ControlView;
using zelui::controls::UI_InteractiveControlMessage;
using zelui::controls::UI_InteractiveControlView;
using zelui::ui::KeyboardEvent;
using zelui::ui::ModifierFlags;
using zelui::ui::MouseEvent;
using zelui::ui::PointF;
using zelui::ui::UI_NodeP;

namespace {

// Names both the metatable that InitZelControls registers for interactive-change messages and the
// module whose opening guarantees that metatable exists, as EnsureModuleOpen uses it.
const char* const kInteractiveChangeMessage = "interactiveChangeMessage";

// HookSite and InstallHook compare these constants by pointer and not by text, so a hook name must
// be passed as one of these very pointers; an equal string from elsewhere would not match.
const char* const kSizeChanged = "uiSizeChanged";
const char* const kPreMouseEvent = "uiPreMouseEvent";
const char* const kMouseEvent = "uiMouseEvent";
const char* const kKeyboardEvent = "uiKeyboardEvent";
const char* const kDraw = "uiDraw";
const char* const kDoCursor = "uiDoCursor";
const char* const kFocusChange = "uiFocusChange";

// What the report of an error names for each hook.
const char* HookSite(const char* name) {
  // Any pointer that matches none of the first six, including a foreign string equal to one of
  // them, is reported as the focus-change hook.
  if (name == kSizeChanged) return "the uiSizeChanged hook";
  if (name == kPreMouseEvent) return "the uiPreMouseEvent hook";
  if (name == kMouseEvent) return "the uiMouseEvent hook";
  if (name == kKeyboardEvent) return "the uiKeyboardEvent hook";
  if (name == kDraw) return "the uiDraw hook";
  if (name == kDoCursor) return "the uiDoCursor hook";
  return "the uiFocusChange hook";
}

}  // namespace

// Binders and the table.

LuaBinder::~LuaBinder() = default;

// The base binder pushes nothing and leaves count alone, so a plain change function is called with
// no arguments.
void LuaBinder::PushControlMessage(lua_State*, const UI_ControlMessage&, int&) {}

// Pushes exactly one value, a table such as {control = wrapper or nil, changeMessage =
// message.change}, and raises count by one to match.
void LuaBinder::PushInteractiveControlMessage(lua_State* L, const UI_InteractiveControlMessage& message, int& count) {
  lua_createtable(L, 0, 2);
  // The fields go in raw and the metatable after them, so that nothing a script put into the
  // metatable runs here.
  lua_pushliteral(L, "control");
  PushNodeOrNil(L, message.control);
  lua_rawset(L, -3);
  lua_pushliteral(L, "changeMessage");
  lua_pushinteger(L, message.change);
  lua_rawset(L, -3);
  // Opening the controls module runs InitZelControls, which registers the metatable; if
  // PushMetatable still finds none, the table stays without one.
  binding::EnsureModuleOpen(L, kInteractiveChangeMessage, luaopen_LuaControls);
  if (binding::PushMetatable(L, kInteractiveChangeMessage)) lua_setmetatable(L, -2);
  ++count;
}

LuaBindingTable::~LuaBindingTable() = default;

// The table lives in the node's user data; any_cast on a pointer yields null when that data is
// empty or of another type, and with create set such data is then replaced by a new table. It
// returns empty only for a null node or when create is false and no table is held.
LuaBindingTableP LuaBindingTable::GetLuaBindingTable(zelui::ui::UI_Node* node, bool create) {
  if (node == nullptr) return {};
  if (const auto* held = boost::any_cast<LuaBindingTableP>(&node->GetUserData()); held != nullptr && *held)
    return *held;
  if (!create) return {};
  const LuaBindingTableP table(new LuaBindingTable());
  node->SetUserData(table);
  return table;
}

// The operation binder.

ZelBinder::~ZelBinder() = default;

// Null when the name was never bound or its list is empty, which the hooks treat as having nothing
// to call.
std::shared_ptr<const binding::LuaRef> ZelBinder::First(const char* name) const {
  const auto found = mEntries.find(name);
  if (found == mEntries.end() || found->second.empty()) return nullptr;
  return found->second.front().function;
}

// Binding again clears the list first, so an operation bound through here has exactly one
// function, the latest.
void ZelBinder::BindZELOperation(lua_State*, const std::string& name, binding::LuaRef function) {
  std::vector<LuaFunctionEntry>& entries = mEntries[name];
  entries.clear();
  entries.emplace_back(std::move(function));
  InstallHook(name);
}

// Each hook holds the binder, which the node holds through its table; the binder knows the node
// by a plain pointer, so nothing holds the node.
void ZelBinder::InstallHook(const std::string& name) {
  // Only these seven names get a toolkit hook; any other name is stored in mEntries but nothing
  // calls it from here.
  static const char* const kHooks[] = {kSizeChanged, kPreMouseEvent, kMouseEvent, kKeyboardEvent,
                                       kDraw,        kDoCursor,      kFocusChange};
  const auto hook = std::find_if(std::begin(kHooks), std::end(kHooks), [&name](const char* h) { return name == h; });
  // A hook is installed once per name; a later rebind only swaps the function, which the installed
  // hook finds through First on each call.
  if (hook == std::end(kHooks) || mHookInstalled[name]) return;
  mHookInstalled[name] = true;
  // The binder is counted, and every installed lambda keeps one count, so the binder lives as long
  // as the node keeps any of its hooks.
  const boost::intrusive_ptr<ZelBinder> self(this);
  using zelui::ui::UI_Node;
  if (*hook == kSizeChanged) {
    mNode->UI_InstallSizeChangedNotifyFunction([self](UI_Node*) { self->OnSizeChanged(); });
  } else if (*hook == kPreMouseEvent) {
    mNode->UI_SetCustomPreMouseEventFunction([self](UI_Node* target, const MouseEvent& event, bool& handled) {
      return self->OnMouseEvent(kPreMouseEvent, target, event, handled);
    });
  } else if (*hook == kMouseEvent) {
    mNode->UI_SetCustomMouseEventFunction([self](UI_Node* target, const MouseEvent& event, bool& handled) {
      return self->OnMouseEvent(kMouseEvent, target, event, handled);
    });
  } else if (*hook == kKeyboardEvent) {
    mNode->UI_SetCustomKeyboardEventFunction([self](UI_Node* target, const KeyboardEvent& event, bool& handled) {
      return self->OnKeyboardEvent(target, event, handled);
    });
  } else if (*hook == kDraw) {
    mNode->UI_SetCustomDrawFunction([self](UI_Node*, ::limner::Limner& context) { return self->OnDraw(context); });
  } else if (*hook == kDoCursor) {
    mNode->UI_SetCustomDoCursorFunction([self](UI_Node*, const PointF& where, ModifierFlags modifiers, bool& handled) {
      return self->OnDoCursor(where, modifiers, handled);
    });
  } else {
    mNode->InstallFocusChangedFunction([self](UI_Node*, int reason) { self->OnFocusChange(reason); });
  }
}

// Every hook holds the node while its function runs: the function may release it.

void ZelBinder::OnSizeChanged() {
  const auto function = First(kSizeChanged);
  if (!function) return;
  const auto hold = HoldNode(mNode);
  // The rect is local (not global) and is passed as the single argument, a table built by
  // PushRectF32ToLua.
  const zelui::ui::RectF rect = mNode->UI_GetLocalRectF(false);
  function->Call(NodeSite(HookSite(kSizeChanged), mNode),
                 [&rect](lua_State* L) { return limner::PushRectF32ToLua(L, rect); });
}

// "uiPreMouseEvent" gets the wrapper of the node the event is for, then the event;
// "uiMouseEvent" the event alone. The result's truth says whether the event was handled; the
// error value of a failed call stands in its place.
bool ZelBinder::OnMouseEvent(const char* name, zelui::ui::UI_Node* target, const MouseEvent& event, bool& handled) {
  const auto function = First(name);
  if (!function) return false;
  const auto hold = HoldNode(mNode);
  // Decides the argument count below: 2 for the pre-mouse hook (node, event), 1 for the mouse hook
  // (event).
  const bool withNode = name == kPreMouseEvent;
  // A null target means the event is for this binder's own node.
  zelui::ui::UI_Node* node = target != nullptr ? target : mNode;
  const std::optional<bool> result = function->CallForTruth(NodeSite(HookSite(name), mNode), [&](lua_State* L) {
    if (withNode) PushNodeOrNil(L, node);
    PushMouseEventToLua(L, event);
    return withNode ? 2 : 1;
  });
  // Whatever the result, handled is also the return value, and an empty result counts as not
  // handled.
  handled = result.value_or(false);
  return handled;
}

bool ZelBinder::OnKeyboardEvent(zelui::ui::UI_Node* target, const KeyboardEvent& event, bool& handled) {
  const auto function = First(kKeyboardEvent);
  if (!function) return false;
  const auto hold = HoldNode(mNode);
  zelui::ui::UI_Node* node = target != nullptr ? target : mNode;
  const std::optional<bool> result =
      function->CallForTruth(NodeSite(HookSite(kKeyboardEvent), mNode), [&](lua_State* L) {
        PushNodeOrNil(L, node);
        PushKeyboardEventToLua(L, event);
        return 2;
      });
  handled = result.value_or(false);
  return handled;
}

// The function draws with a context proxy that goes out of scope when it returns (the scope
// lives inside the protected call, so it ends on every way out); the surface is held meanwhile.
bool ZelBinder::OnDraw(::limner::Limner& context) {
  const auto function = First(kDraw);
  // Unlike the other hooks this one drives the protected call itself, so it also checks IsValid
  // before using the function's state.
  if (!function || !function->IsValid()) return false;
  const auto hold = HoldNode(mNode);
  // The surface is taken into a counted pointer before the call so the script cannot drop it while
  // drawing.
  const ::limner::SurfaceP surface(context.GetSurface());
  bool drew = false;
  const binding::Outcome outcome =
      binding::RunProtected(function->State(), NodeSite(HookSite(kDraw), mNode), [&](lua_State* L) {
        // If the function cannot be pushed, nothing is called and drew stays false.
        if (!function->PushOn(L)) return;
        int results = 0;
        // The proxy pushes the draw arguments and sets results to their count; it is destroyed
        // before RunProtected returns.
        const limner::AcquireLimnerProxy scope(L, &context, results);
        // One result is kept; its Lua truth, for example any value but nil or false, says the node
        // was drawn.
        lua_call(L, results, 1);
        drew = lua_toboolean(L, -1) != 0;
      });
  // On a failed call the outcome's errorTruth is returned instead of false.
  return outcome.Failed() ? outcome.errorTruth : drew;
}

bool ZelBinder::OnDoCursor(const PointF& where, ModifierFlags modifiers, bool& handled) {
  const auto function = First(kDoCursor);
  if (!function) return false;
  const auto hold = HoldNode(mNode);
  const std::optional<bool> result = function->CallForTruth(NodeSite(HookSite(kDoCursor), mNode), [&](lua_State* L) {
    limner::PushPointF32ToLua(L, where);
    // The modifiers reach Lua as a plain integer of flags, after the point table.
    lua_pushinteger(L, modifiers);
    return 2;
  });
  handled = result.value_or(false);
  return handled;
}

void ZelBinder::OnFocusChange(int reason) {
  const auto function = First(kFocusChange);
  if (!function) return;
  const auto hold = HoldNode(mNode);
  function->Call(NodeSite(HookSite(kFocusChange), mNode), [reason](lua_State* L) {
    lua_pushinteger(L, reason);
    return 1;
  });
}

// Returns 0 only for a null node, the one case where no table can be had.
int BindZELOperation(lua_State* L, zelui::ui::UI_Node* node, const std::string& name, binding::LuaRef function) {
  const LuaBindingTableP table = LuaBindingTable::GetLuaBindingTable(node, true);
  if (!table) return 0;
  // The ZelBinder slot holds the node's operation binder, and the lambda only makes one for it;
  // the binder knows the node by plain pointer.
  ZelBinder* binder = table->GetOrMakeBinder<ZelBinder>(LuaBindingTable::kZelBinderSlot,
                                                        [node] { return LuaBinderP(new ZelBinder(node)); });
  binder->BindZELOperation(L, name, std::move(function));
  return 1;
}

// The change binders. Each subscribes itself for as long as its control lives; the control's
// notify function holds it.

ControlChangedBinder::ControlChangedBinder(UI_ControlView* control) {
  // Subscribing in the constructor means the control's notify function, not the table alone, keeps
  // this binder counted.
  const boost::intrusive_ptr<ControlChangedBinder> self(this);
  control->NotifyWhenChanged([self](const UI_ControlMessage& message) { self->OnChanged(message); });
}

ControlChangedBinder::~ControlChangedBinder() = default;

// Only the first function filed is called; the control is held while it runs.
void ControlChangedBinder::OnChanged(const UI_ControlMessage& message) {
  // Add appends, so functions added after the first are stored but never called here.
  if (mEntries.empty()) return;
  const auto function = mEntries.front().function;
  // The message's control is held, not the binder's, so a function that releases the control does
  // not end it mid-call.
  const auto hold = HoldNode(message.control);
  function->Call(NodeSite("the change function", message.control), [&message](lua_State* L) {
    int count = 0;
    // With the base PushControlMessage count stays 0 and the function gets no arguments.
    PushControlMessage(L, message, count);
    return count;
  });
}

InteractiveControlChangedBinder::InteractiveControlChangedBinder(UI_InteractiveControlView* control) {
  const boost::intrusive_ptr<InteractiveControlChangedBinder> self(this);
  control->NotifyWhenChangedInteractively(
      [self](const UI_InteractiveControlMessage& message) { self->OnInteractiveChange(message); });
}

InteractiveControlChangedBinder::~InteractiveControlChangedBinder() = default;

void InteractiveControlChangedBinder::OnInteractiveChange(const UI_InteractiveControlMessage& message) {
  if (mEntries.empty()) return;
  const auto function = mEntries.front().function;
  const auto hold = HoldNode(message.control);
  function->Call(NodeSite("the interactive-change function", message.control), [&message](lua_State* L) {
    int count = 0;
    // Pushes one table with control and changeMessage, so the function gets count = 1 argument.
    PushInteractiveControlMessage(L, message, count);
    return count;
  });
}

// With create set, the table is missing only for a null control, so false means the control was
// null.
bool LuaNotifyWhenChanged(lua_State*, UI_ControlView* control, binding::LuaRef function) {
  const LuaBindingTableP table = LuaBindingTable::GetLuaBindingTable(control, true);
  if (!table) return false;
  table
      ->GetOrMakeBinder<ControlChangedBinder>(LuaBindingTable::kControlChangedSlot,
                                              [control] { return LuaBinderP(new ControlChangedBinder(control)); })
      ->Add(std::move(function));
  return true;
}

// Mirrors LuaNotifyWhenChanged with its own slot, so plain and interactive change functions of one
// control are kept apart.
bool LuaNotifyWhenInteractivelyChanged(lua_State*, UI_InteractiveControlView* control, binding::LuaRef function) {
  const LuaBindingTableP table = LuaBindingTable::GetLuaBindingTable(control, true);
  if (!table) return false;
  table
      ->GetOrMakeBinder<InteractiveControlChangedBinder>(
          LuaBindingTable::kInteractiveControlChangedSlot,
          [control] { return LuaBinderP(new InteractiveControlChangedBinder(control)); })
      ->Add(std::move(function));
  return true;
}

int InitZelControls(lua_State* L) {
  // Room is needed for the metatable and one value pushed on top of it.
  luaL_checkstack(L, 2, "Cannot grow stack for message metatables");
  luaL_newmetatable(L, kInteractiveChangeMessage);
  // The metatable is its own __index, so a message table reads beginChange, finishChange and the
  // others as fields, for example message.changeMessage == message.finishChange.
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  static const struct {
    const char* name;
    int value;
  } kChanges[] = {{"beginChange", zelui::controls::kBeginChange},
                  {"continueChange", zelui::controls::kContinueChange},
                  {"finishChange", zelui::controls::kFinishChange},
                  {"cancelChange", zelui::controls::kCancelChange}};
  // Each change constant becomes a field of the metatable, not of each message, so messages carry
  // only control and changeMessage.
  for (const auto& change : kChanges) {
    lua_pushinteger(L, change.value);
    lua_setfield(L, -2, change.name);
  }
  // Popping the metatable leaves the stack as it was on entry.
  lua_pop(L, 1);
  return 1;
}

}  // namespace zellua::ui
