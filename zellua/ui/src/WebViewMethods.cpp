// "zelWebView": the methods of a web view in Lua, after the generic node methods. Argument 1 is
// the wrapper ("Bad user data" for any other value; the framework's conversion error for a node
// that is no web view). A released wrapper counts as none: the methods with a boolean result
// give false, the others no values, and nothing reaches the node. Text crosses as UTF-8.
#include <chrono>
#include <string>

#include "zelcore/Strings.h"
#include "zellua/binding/Text.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaWebView.h"
#include "zelwebview/ZELWebView.h"

namespace zellua::ui {

namespace {

using zelwebview::ZELWebView;
using zelwebview::ZELWebViewBase;

// The web view of the wrapper at argument 1, held while the method runs: a page's script or a
// notification may call back into Lua, which may let the wrapper go. Null for a released wrapper.
class HeldView {
 public:
  explicit HeldView(lua_State* L) : mView(NodeAs<ZELWebView>(L, 1)), mHold(zelui::ui::HoldDuringDispatch(mView)) {}
  explicit operator bool() const { return mView != nullptr; }
  ZELWebView* operator->() const { return mView; }
  ZELWebView* Get() const { return mView; }

 private:
  ZELWebView* mView;
  UI_NodeP mHold;
};

// Init() and LoadURL(url) give back their topmost argument.
int Init(lua_State* L) {
  const HeldView view(L);
  if (!view) return 0;
  view->Init();
  return 1;
}

// The text arguments are checked before the web view is looked up, and converted only after.
int LoadURL(lua_State* L) {
  luaL_checkstring(L, 2);
  const HeldView view(L);
  if (!view) return 0;
  view->LoadURL(binding::CheckText(L, 2));
  return 1;
}

int RunJavaScript(lua_State* L) {
  luaL_checkstring(L, 2);
  const HeldView view(L);
  if (!view) return 0;
  return binding::PushUTF8(L, view->RunJavaScript(binding::CheckText(L, 2), nullptr));
}

int HasDocument(lua_State* L) {
  const HeldView view(L);
  lua_pushboolean(L, static_cast<bool>(view) && view->HasOpenDocument());
  return 1;
}

// The registrations: fn(...) must be a function; true when it was filed. The function is
// referenced once every argument is checked.
template <bool (*Notify)(lua_State*, ZELWebView*, binding::LuaRef)>
int Register(lua_State* L) {
  UI_Node* node = GetControlNode(L, 1);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  auto* view = node != nullptr ? zelcore::utility::NonOptionalDynamicCast<ZELWebView>(node) : nullptr;
  lua_pushboolean(L, view != nullptr && Notify(L, view, binding::LuaRef(L, 2)));
  return 1;
}

// Milliseconds of the high-precision clock, with their fraction; needs no web view.
int getTime(lua_State* L) {
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  lua_pushnumber(L, static_cast<lua_Number>(nanoseconds.count()) / 1e6);
  return 1;
}

int GetZoomFactor(lua_State* L) {
  const HeldView view(L);
  if (!view) return 0;
  lua_pushnumber(L, view->GetZoomFactor());
  return 1;
}

int SetZoomFactor(lua_State* L) {
  const auto percent = static_cast<float>(luaL_checknumber(L, 2));
  if (const HeldView view{L}) view->SetZoomFactor(percent);
  return 0;
}

int ZoomIn(lua_State* L) {
  if (const HeldView view{L}) view->ZoomIn();
  return 0;
}

int ZoomOut(lua_State* L) {
  if (const HeldView view{L}) view->ZoomOut();
  return 0;
}

int GetCurrentURL(lua_State* L) {
  const HeldView view(L);
  if (!view) return 0;
  return binding::PushUTF8(L, view->GetCurrentURL());
}

int ShowWebInspector(lua_State* L) {
  if (const HeldView view{L}) view->DisplayWebViewInspector();
  return 0;
}

bool FlagArgument(lua_State* L, int index) {
  luaL_checktype(L, index, LUA_TBOOLEAN);
  return lua_toboolean(L, index) != 0;
}

int SetFocus(lua_State* L) {
  const bool focus = FlagArgument(L, 2);
  const HeldView view(L);
  lua_pushboolean(L, static_cast<bool>(view) && view->SetFocus(focus));
  return 1;
}

int SetIsFocusAllowed(lua_State* L) {
  const bool allowed = FlagArgument(L, 2);
  const HeldView view(L);
  if (view) view->SetIsFocusAllowed(allowed);
  lua_pushboolean(L, static_cast<bool>(view));
  return 1;
}

int IsFocusAllowed(lua_State* L) {
  const HeldView view(L);
  lua_pushboolean(L, static_cast<bool>(view) && view->IsFocusAllowed());
  return 1;
}

int HasFocus(lua_State* L) {
  const HeldView view(L);
  lua_pushboolean(L, static_cast<bool>(view) && view->HasFocus());
  return 1;
}

// The edit commands on the page's focused frame.
template <void (ZELWebViewBase::*Command)()>
int Edit(lua_State* L) {
  if (const HeldView view{L}) (view.Get()->*Command)();
  return 0;
}

}  // namespace

const luaL_Reg LuaUI_WebViewWrapper::methods[] = {
    {"Init", Init},
    {"LoadURL", LoadURL},
    {"RunJavaScript", RunJavaScript},
    {"HasDocument", HasDocument},
    {"NotifyWhenResourceLoaded", Register<LuaNotifyWhenResourceLoaded<ZELWebView>>},
    {"NotifyWhenAddressChange", Register<LuaNotifyWhenAddressChange<ZELWebView>>},
    {"NotifyOnBeforeBrowse", Register<LuaNotifyOnBeforeBrowse<ZELWebView>>},
    {"NotifyWhenFrameLocationChanged", Register<LuaNotifyWhenFrameLocationChanged<ZELWebView>>},
    {"NotifyOnJavaScriptTunnel", Register<LuaNotifyOnJavaScriptTunnel<ZELWebView>>},
    {"getTime", getTime},
    {"GetZoomFactor", GetZoomFactor},
    {"SetZoomFactor", SetZoomFactor},
    {"ZoomIn", ZoomIn},
    {"ZoomOut", ZoomOut},
    {"GetCurrentURL", GetCurrentURL},
    {"ShowWebInspector", ShowWebInspector},
    {"SetFocus", SetFocus},
    {"SetIsFocusAllowed", SetIsFocusAllowed},
    {"IsFocusAllowed", IsFocusAllowed},
    {"HasFocus", HasFocus},
    {"Cut", Edit<&ZELWebViewBase::Cut>},
    {"Copy", Edit<&ZELWebViewBase::Copy>},
    {"Paste", Edit<&ZELWebViewBase::Paste>},
    {"Delete", Edit<&ZELWebViewBase::Delete>},
    {"SelectAll", Edit<&ZELWebViewBase::SelectAll>},
    {"Undo", Edit<&ZELWebViewBase::Undo>},
    {"Redo", Edit<&ZELWebViewBase::Redo>},
    {nullptr, nullptr}};

ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_WebViewWrapper, kZelWebViewMetatableName, LuaUI_NodeWrapper)

}  // namespace zellua::ui
