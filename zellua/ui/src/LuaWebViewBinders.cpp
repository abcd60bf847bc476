// The web view's binders: one listener each on the node, calling the Lua functions filed with
// it. Each call does all its work on script values (the arguments, the call, reading the result)
// inside one protected call that names the notification and the web view; the stack is left as
// it was found, so a notification that comes while a Lua caller still runs (a tunnel call inside
// RunJavaScript) leaves that caller's frame alone. A listener holds its web view and its binder
// until it returns, so a function may release the web view.
#include <string>

#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>

#include "zellua/binding/Text.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaWebView.h"
#include "zelwebview/ZELWebView.h"

namespace zellua::ui {

using zelcore::UTF16String;

namespace {

// Arguments for LuaRef::Call: the text as UTF-8.
auto TextArgument(const UTF16String& text) {
  return [&text](lua_State* L) { return binding::PushUTF8(L, text); };
}

// The web view of a call site: with a node id, named as a control is (ZELWebView "id"); and by
// the page it shows, the one whose load ended last. Until a load has ended (the first page may be
// loading, and calling the tunnel from its scripts) no page is named.
template <class View>
void DescribeView(const void* object, std::string& text) {
  const View* view = static_cast<const View*>(object);
  const UTF16String& url = view->GetCurrentURL();
  const std::string page = url.empty() ? std::string() : " at \"" + zelcore::UTF16to8(url) + "\"";
  if (!view->UI_GetNodeID().empty()) {
    DescribeNode(static_cast<const UI_Node*>(view), text);
    text += page;
  } else {
    text += url.empty() ? "a web view with no page loaded" : "the web view" + page;
  }
}

template <class View>
binding::CallSite Site(const char* what, View* view) {
  return {what, DescribeView<View>, view};
}

// Files the function with the binder B of the view's slot.
template <class B, class View>
bool File(View* view, LuaBindingTable::Slot slot, binding::LuaRef function) {
  const LuaBindingTableP table = LuaBindingTable::GetLuaBindingTable(view, true);
  if (!table) return false;
  table->GetOrMakeBinder<B>(slot, [view] { return LuaBinderP(new B(view)); })->Add(std::move(function));
  return true;
}

}  // namespace

WebViewBinder::~WebViewBinder() = default;

std::shared_ptr<const binding::LuaRef> WebViewBinder::First() const {
  return mEntries.empty() ? nullptr : mEntries.front().function;
}

// Each listener holds its binder, which the node also holds through its binding table; the
// binder holds nothing of the node.

template <class View>
ResourceLoadedBinder<View>::ResourceLoadedBinder(View* view) {
  const boost::intrusive_ptr<ResourceLoadedBinder> self(this);
  view->NotifyWhenResourceLoaded(boost::make_shared<typename View::ResourceLoadedFunction>(
      [self](View* node, const UTF16String& url) {
        const auto holdView = HoldNode(node);
        const boost::intrusive_ptr<ResourceLoadedBinder> holdBinder = self;
        holdBinder->OnResourceLoaded(node, url);
      }));
}

template <class View>
ResourceLoadedBinder<View>::~ResourceLoadedBinder() = default;

// By index, up to the functions filed when the load ended: a function may file another, which
// hears the next load.
template <class View>
void ResourceLoadedBinder<View>::OnResourceLoaded(View* view, const UTF16String& url) {
  const size_t count = mEntries.size();
  for (size_t i = 0; i < count && i < mEntries.size(); ++i) {
    const auto function = mEntries[i].function;
    function->Call(Site("the NotifyWhenResourceLoaded function", view), TextArgument(url));
  }
}

template <class View>
AddressChangeBinder<View>::AddressChangeBinder(View* view) {
  const boost::intrusive_ptr<AddressChangeBinder> self(this);
  view->NotifyWhenAddressChange(boost::make_shared<typename View::AddressChangeFunction>(
      [self](View* node, const UTF16String& url) {
        const auto holdView = HoldNode(node);
        const boost::intrusive_ptr<AddressChangeBinder> holdBinder = self;
        holdBinder->OnAddressChange(node, url);
      }));
}

template <class View>
AddressChangeBinder<View>::~AddressChangeBinder() = default;

template <class View>
void AddressChangeBinder<View>::OnAddressChange(View* view, const UTF16String& url) {
  if (const auto function = First()) function->Call(Site("the NotifyWhenAddressChange function", view), TextArgument(url));
}

template <class View>
BeforeBrowseBinder<View>::BeforeBrowseBinder(View* view) {
  const boost::intrusive_ptr<BeforeBrowseBinder> self(this);
  view->NotifyOnBeforeBrowse(boost::make_shared<typename View::BeforeBrowseFunction>(
      [self](View* node, const UTF16String& url) {
        const auto holdView = HoldNode(node);
        const boost::intrusive_ptr<BeforeBrowseBinder> holdBinder = self;
        return holdBinder->OnBeforeBrowse(node, url);
      }));
}

template <class View>
BeforeBrowseBinder<View>::~BeforeBrowseBinder() = default;

template <class View>
bool BeforeBrowseBinder<View>::OnBeforeBrowse(View* view, const UTF16String& url) {
  const auto function = First();
  return function &&
         function->CallForTruth(Site("the NotifyOnBeforeBrowse function", view), TextArgument(url)).value_or(false);
}

template <class View>
FrameLocationChangedBinder<View>::FrameLocationChangedBinder(View* view) {
  const boost::intrusive_ptr<FrameLocationChangedBinder> self(this);
  view->NotifyWhenFrameLocationChanged(boost::make_shared<typename View::FrameLocationChangedFunction>(
      [self](View* node, bool changed) {
        const auto holdView = HoldNode(node);
        const boost::intrusive_ptr<FrameLocationChangedBinder> holdBinder = self;
        holdBinder->OnFrameLocationChanged(node, changed);
      }));
}

template <class View>
FrameLocationChangedBinder<View>::~FrameLocationChangedBinder() = default;

template <class View>
void FrameLocationChangedBinder<View>::OnFrameLocationChanged(View* view, bool changed) {
  const auto function = First();
  if (!function) return;
  function->Call(Site("the NotifyWhenFrameLocationChanged function", view), [changed](lua_State* L) {
    lua_pushboolean(L, changed);
    return 1;
  });
}

template <class View>
JavaScriptTunnelBinder<View>::JavaScriptTunnelBinder(View* view) {
  const boost::intrusive_ptr<JavaScriptTunnelBinder> self(this);
  view->NotifyOnJavaScriptTunnel(boost::make_shared<typename View::JavaScriptTunnelFunction>(
      [self](View* node, const UTF16String& in, UTF16String& out) {
        const auto holdView = HoldNode(node);
        const boost::intrusive_ptr<JavaScriptTunnelBinder> holdBinder = self;
        return holdBinder->OnJavaScriptTunnel(node, in, out);
      }));
}

template <class View>
JavaScriptTunnelBinder<View>::~JavaScriptTunnelBinder() = default;

// The reply is converted inside the protected call and given to the page only when the call
// succeeded with a string or a number.
template <class View>
bool JavaScriptTunnelBinder<View>::OnJavaScriptTunnel(View* view, const UTF16String& in, UTF16String& out) {
  const auto function = First();
  if (!function) return false;
  bool replied = false;
  UTF16String reply;
  const binding::Outcome outcome =
      function->Call(Site("the NotifyOnJavaScriptTunnel function", view), TextArgument(in), 1, [&](lua_State* L) {
        if (!lua_isstring(L, -1)) return;
        reply = binding::ToText(L, -1);
        replied = true;
      });
  if (!outcome.Done()) return false;
  if (replied) out = std::move(reply);
  return true;
}

template <class View>
bool LuaNotifyWhenResourceLoaded(lua_State*, View* view, binding::LuaRef function) {
  return File<ResourceLoadedBinder<View>>(view, LuaBindingTable::kResourceLoadedSlot, std::move(function));
}

template <class View>
bool LuaNotifyWhenAddressChange(lua_State*, View* view, binding::LuaRef function) {
  return File<AddressChangeBinder<View>>(view, LuaBindingTable::kAddressChangeSlot, std::move(function));
}

template <class View>
bool LuaNotifyOnBeforeBrowse(lua_State*, View* view, binding::LuaRef function) {
  return File<BeforeBrowseBinder<View>>(view, LuaBindingTable::kBeforeBrowseSlot, std::move(function));
}

template <class View>
bool LuaNotifyWhenFrameLocationChanged(lua_State*, View* view, binding::LuaRef function) {
  return File<FrameLocationChangedBinder<View>>(view, LuaBindingTable::kFrameLocationChangedSlot,
                                                std::move(function));
}

template <class View>
bool LuaNotifyOnJavaScriptTunnel(lua_State*, View* view, binding::LuaRef function) {
  return File<JavaScriptTunnelBinder<View>>(view, LuaBindingTable::kJavaScriptTunnelSlot, std::move(function));
}

using zelwebview::ZELWebView;
template class ResourceLoadedBinder<ZELWebView>;
template class AddressChangeBinder<ZELWebView>;
template class BeforeBrowseBinder<ZELWebView>;
template class FrameLocationChangedBinder<ZELWebView>;
template class JavaScriptTunnelBinder<ZELWebView>;
template bool LuaNotifyWhenResourceLoaded(lua_State*, ZELWebView*, binding::LuaRef);
template bool LuaNotifyWhenAddressChange(lua_State*, ZELWebView*, binding::LuaRef);
template bool LuaNotifyOnBeforeBrowse(lua_State*, ZELWebView*, binding::LuaRef);
template bool LuaNotifyWhenFrameLocationChanged(lua_State*, ZELWebView*, binding::LuaRef);
template bool LuaNotifyOnJavaScriptTunnel(lua_State*, ZELWebView*, binding::LuaRef);

}  // namespace zellua::ui
