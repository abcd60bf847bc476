// "zellua.InputCapture": mouse input captured by a script. A userdata is one pointer holding a
// counted reference to its capture; the node manager holds another while the capture is
// current. A userdata collected (or cleared by a call of __gc) holds nothing and does nothing.
#include <optional>
#include <string>
#include <utility>

#include "zellua/binding/Module.h"
#include "zellua/binding/Userdata.h"
#include "zellua/limner/Converters.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zellua/ui/LuaEvents.h"
#include "zellua/ui/MethodRows.h"

namespace zellua::ui {

namespace {

const char* const kInputCaptureMetaTableName = "zellua.InputCapture";
const char* const kInputCaptureClassName = "InputCapture";

const char* const kCaptureBegin = "captureBegin";
const char* const kCaptureEnd = "captureEnd";
const char* const kMouseEvent = "uiMouseEvent";
const char* const kDoCursor = "doCursor";
const char* const kTimerNotify = "timerNotify";

struct CaptureBlock {
  LuaInputCapture* capture;
};

CaptureBlock* CheckCapture(lua_State* L, int index) {
  return binding::CheckUserdata<CaptureBlock>(L, index, kInputCaptureMetaTableName);
}

int NoArguments(lua_State*) { return 0; }

// Names the capture by the node it is for, in the report of an error its functions drop.
void DescribeCapture(const void* object, std::string& text) {
  text += "the input capture of ";
  DescribeNode(static_cast<const LuaInputCapture*>(object)->GetTarget(), text);
}

}  // namespace

LuaInputCapture::LuaInputCapture(lua_State* L, zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& startEvent)
    : InputCapture(target, startEvent), LuaBindery(L) {}

LuaInputCapture::~LuaInputCapture() = default;

template <typename PushArgs>
bool LuaInputCapture::InvokeBoundFxn(const char* name, const char* site, PushArgs&& pushArgs) {
  const binding::LuaRef* function = BoundFunction(name);
  if (function == nullptr) return false;
  // A capture that lets go of its last holder in its own callback lives to its end.
  const LuaInputCaptureP self(this);
  return function->CallHandled(binding::CallSite{site, DescribeCapture, this}, std::forward<PushArgs>(pushArgs));
}

void LuaInputCapture::Begin() { InvokeBoundFxn(kCaptureBegin, "the captureBegin function", NoArguments); }

void LuaInputCapture::End() { InvokeBoundFxn(kCaptureEnd, "the captureEnd function", NoArguments); }

bool LuaInputCapture::DoMouseEvent(const zelui::ui::MouseEvent& event) {
  InvokeBoundFxn(kMouseEvent, "the uiMouseEvent function",
                 [&event](lua_State* L) { return PushMouseEventToLua(L, event); });
  return false;
}

bool LuaInputCapture::DoKeyboardEvent(const zelui::ui::KeyboardEvent&) { return false; }

bool LuaInputCapture::DoCursor(const zelui::ui::PointF& where, zelui::ui::ModifierFlags modifiers) {
  return InvokeBoundFxn(kDoCursor, "the doCursor function", [&](lua_State* L) {
    limner::PushPointF32ToLua(L, where);
    lua_pushinteger(L, modifiers);
    return 2;
  });
}

bool LuaInputCapture::DoTimerNotify(int id) {
  InvokeBoundFxn(kTimerNotify, "the timerNotify function", [id](lua_State* L) {
    lua_pushinteger(L, id);
    return 1;
  });
  return false;
}

LuaInputCapture* zellua_checkInputCapture(lua_State* L, int index) { return CheckCapture(L, index)->capture; }

namespace {

// newInputCapture(node, event): nothing for a released node, or when the event is not read. The
// node is held while its capture's userdata is made: a finaliser run by the allocation may
// release it.
int NewInputCapture(lua_State* L, UI_Node& node, const std::optional<zelui::ui::MouseEvent>& event) {
  if (!event) return 0;
  auto* block = binding::PushEmptyBlock<CaptureBlock>(L, kInputCaptureMetaTableName);
  LuaInputCaptureP capture(new LuaInputCapture(L, &node, *event));
  block->capture = capture.detach();
  return 1;
}

// __gc (and a call of it by hand) lets go of the capture; __tostring prints the userdata's address.
const binding::ObjectLifetime kCaptureLifetime{kInputCaptureClassName,
                                               binding::ReleaseCounted<CaptureBlock, &CaptureBlock::capture>};

// capture:BindZelOperation(name, function) gives the name; nothing for a collected capture. The
// capture is looked up again once the arguments are read: a finaliser run meanwhile may have
// collected it.
int BindZelOperation(lua_State* L) {
  if (zellua_checkInputCapture(L, 1) == nullptr) return 0;
  utility::LuaBindery::Binding binding = utility::LuaBindery::ReadBinding(L);
  LuaInputCapture* capture = zellua_checkInputCapture(L, 1);
  return capture != nullptr ? capture->Bind(L, std::move(binding)) : 0;
}

const luaL_Reg kMethods[] = {{"BindZelOperation", BindZelOperation}, {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {
    {"newInputCapture", rows::Method<rows::Control<UI_Node>, NewInputCapture, rows::MouseEvent>}, {nullptr, nullptr}};

int OpenInputCapture(lua_State* L) {
  binding::OpenModule(L, kInputCaptureMetaTableName, kMethods, kInputCaptureClassName, kFunctions, nullptr,
                      &kCaptureLifetime);
  for (const char* name : {kCaptureBegin, kCaptureEnd, kMouseEvent, kDoCursor, kTimerNotify}) {
    lua_pushstring(L, name);
    lua_setfield(L, -2, name);
  }
  return 1;
}

}  // namespace

}  // namespace zellua::ui

ZELLUA_OPENER(luaopen_zellua_InputCapture, zellua::ui::OpenInputCapture)
