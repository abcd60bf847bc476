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
#include "zellua/ui/MethodRows.h"
#include "zelwebview/ZELWebView.h"

namespace zellua::ui {

namespace {

using namespace rows;
using zelwebview::ZELWebView;
using zelwebview::ZELWebViewBase;

// The web view is held while a method runs: a page's script or a notification may call back into
// Lua, which may let the wrapper go. The methods whose arguments are checked before the wrapper
// read them first; those with a boolean result give false for a released wrapper.
using View = Control<ZELWebView>;
using ViewOrFalse = Control<ZELWebView, kWrapperFirst, False>;
using CheckedView = Control<ZELWebView, kArgumentsFirst>;
using CheckedViewOrFalse = Control<ZELWebView, kArgumentsFirst, False>;

// Init() and LoadURL(url) give back their topmost argument.
int Init(lua_State*, ZELWebView& view) {
  view.Init();
  return 1;
}

int LoadURL(lua_State*, ZELWebView& view, const zelcore::UTF16String& url) {
  view.LoadURL(url);
  return 1;
}

int RunJavaScript(lua_State* L, ZELWebView& view, const zelcore::UTF16String& script) {
  return TextResult::Push(L, view.RunJavaScript(script, nullptr));
}

// The registrations: fn(...) must be a function; true when it was filed.
template <bool (*Notify)(lua_State*, ZELWebView*, binding::LuaRef)>
int Register(lua_State* L, ZELWebView& view, binding::LuaRef function) {
  return Bool::Push(L, Notify(L, &view, std::move(function)));
}

template <bool (*Notify)(lua_State*, ZELWebView*, binding::LuaRef)>
constexpr lua_CFunction kRegister = Method<ViewOrFalse, Register<Notify>, Function>;

// Milliseconds of the high-precision clock, with their fraction; needs no web view.
int getTime(lua_State* L) {
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  lua_pushnumber(L, static_cast<lua_Number>(nanoseconds.count()) / 1e6);
  return 1;
}

// A flag that must be a boolean.
struct Boolean {
  using Raw = bool;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TBOOLEAN);
    return lua_toboolean(L, index) != 0;
  }
  static bool Convert(Raw raw) { return raw; }
};

// SetIsFocusAllowed(flag): true once set, false for a released wrapper.
int SetIsFocusAllowed(lua_State* L, ZELWebView& view, bool allowed) {
  view.SetIsFocusAllowed(allowed);
  return Bool::Push(L, true);
}

}  // namespace

const luaL_Reg LuaUI_WebViewWrapper::methods[] = {
    {"Init", Method<View, Init>},
    {"LoadURL", Method<CheckedView, LoadURL, Text>},
    {"RunJavaScript", Method<CheckedView, RunJavaScript, Text>},
    {"HasDocument", GetOn<ViewOrFalse, &ZELWebView::HasOpenDocument, Bool>},
    {"NotifyWhenResourceLoaded", kRegister<LuaNotifyWhenResourceLoaded<ZELWebView>>},
    {"NotifyWhenAddressChange", kRegister<LuaNotifyWhenAddressChange<ZELWebView>>},
    {"NotifyOnBeforeBrowse", kRegister<LuaNotifyOnBeforeBrowse<ZELWebView>>},
    {"NotifyWhenFrameLocationChanged", kRegister<LuaNotifyWhenFrameLocationChanged<ZELWebView>>},
    {"NotifyOnJavaScriptTunnel", kRegister<LuaNotifyOnJavaScriptTunnel<ZELWebView>>},
    {"getTime", getTime},
    {"GetZoomFactor", Get<ZELWebView, &ZELWebView::GetZoomFactor, Number>},
    {"SetZoomFactor", SetOn<CheckedView, &ZELWebView::SetZoomFactor, Float>},
    {"ZoomIn", Set<ZELWebView, &ZELWebView::ZoomIn>},
    {"ZoomOut", Set<ZELWebView, &ZELWebView::ZoomOut>},
    {"GetCurrentURL", Get<ZELWebView, &ZELWebView::GetCurrentURL, TextResult>},
    {"ShowWebInspector", Set<ZELWebView, &ZELWebView::DisplayWebViewInspector>},
    {"SetFocus", GetOn<CheckedViewOrFalse, &ZELWebView::SetFocus, Bool, Boolean>},
    {"SetIsFocusAllowed", Method<CheckedViewOrFalse, SetIsFocusAllowed, Boolean>},
    {"IsFocusAllowed", GetOn<ViewOrFalse, &ZELWebView::IsFocusAllowed, Bool>},
    {"HasFocus", GetOn<ViewOrFalse, &ZELWebView::HasFocus, Bool>},
    {"Cut", Set<ZELWebView, &ZELWebViewBase::Cut>},
    {"Copy", Set<ZELWebView, &ZELWebViewBase::Copy>},
    {"Paste", Set<ZELWebView, &ZELWebViewBase::Paste>},
    {"Delete", Set<ZELWebView, &ZELWebViewBase::Delete>},
    {"SelectAll", Set<ZELWebView, &ZELWebViewBase::SelectAll>},
    {"Undo", Set<ZELWebView, &ZELWebViewBase::Undo>},
    {"Redo", Set<ZELWebView, &ZELWebViewBase::Redo>},
    {nullptr, nullptr}};

ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_WebViewWrapper, kZelWebViewMetatableName, LuaUI_NodeWrapper)

}  // namespace zellua::ui
