/*
 * Hosts an engine browser inside a UI node. Init makes a child platform view sized to the node,
 * binds the node's notifiers into the handler's callbacks, and allocates a windowed or offscreen
 * handler according to the rendering model. Engine events come back through the Notify methods,
 * which pass them to the registered listener lists while holding the node. Before-browse passes
 * the listeners' answer back, and that answer can cancel a navigation. Zoom is set as a percentage
 * clamped to a ratio of 0.5 to 3. Size, image and rectangle queries go to the handler; without a
 * handler, they fall back to the node's rectangle or to nothing.
 */
#include "zelwebview/ZELWebView.h"

#include <algorithm>
#include <cmath>

#include <boost/bind/bind.hpp>

#include "os/View.h"
#include "zelcore/Assert.h"
#include "zelcore/Files.h"
#include "zelwebview/CEFClient.h"

namespace zelwebview {

namespace {

// Zoom limits and step, as ratios.
constexpr float kMinZoomLevel = 0.5f;
// A ratio of 3.0 is 300 percent. Each zoom step multiplies or divides the ratio by 1.2.
constexpr float kMaxZoomLevel = 3.0f;
constexpr float kZoomStep = 1.2f;
constexpr float kPercent = 100.0f;

// An assertion dialog for the call site when the condition failed.
#define ZEL_WEBVIEW_ASSERT(condition, message)                                                    \
  do {                                                                                            \
    static bool siteDisabled = false;                                                             \
    if (!(condition)) zelcore::BreakAfterAssertDialog(siteDisabled, #condition, message, __FILE__, \
                                                      __LINE__, __func__);                        \
  } while (false)

}  // namespace

ZELWebView::ZELWebView(RenderingModel model) : ZELWebViewBase(model) {}

// The lists are cleared in the destructor body, which runs before the members and the base are
// destroyed.
ZELWebView::~ZELWebView() {
  mJavaScriptTunnelListeners.Clear();
  mBeforeBrowseListeners.Clear();
  mFrameLocationListeners.Clear();
  mAddressChangeListeners.Clear();
  mResourceLoadedListeners.Clear();
  mCurrentURL.clear();
}

// A second call returns at once. The local rectangle is widened to whole pixels: left 10.4 and
// width 20.2 give left 10 and width ceil(30.6) - 10 = 21.
void ZELWebView::Init() {
  if (mHandler != nullptr) return;
  const zelui::ui::RectF local = UI_GetLocalRectF(false);
  const float left = std::floor(local.left), top = std::floor(local.top);
  const zelcore::Rect32 rect{static_cast<int>(left), static_cast<int>(top),
                             static_cast<int>(std::ceil(local.left + local.width) - left),
                             static_cast<int>(std::ceil(local.top + local.height) - top)};
  // The engine draws into a new child view, not into the node's own view.
  os::NSView* container = InitPlatform(rect);

  using namespace boost::placeholders;
  // Each callback binds a plain this, not a held reference; each Notify method takes its own hold
  // when it is called.
  CEFClient::ZELCefClientHandler::Callbacks callbacks;
  callbacks.resourceLoaded.reset(new boost::function<void(const UTF16String&)>(
      boost::bind(&ZELWebView::NotifyResourceLoaded, this, _1)));
  callbacks.frameLocationChanged.reset(
      new boost::function<void(bool)>(boost::bind(&ZELWebView::NotifyFrameLocationChanged, this, _1)));
  callbacks.browserWindowCreated.reset(
      new boost::function<void(os::NSView*)>(boost::bind(&ZELWebView::BrowserWindowCreated, this, _1)));
  callbacks.addressChange.reset(
      new boost::function<void(const UTF16String&)>(boost::bind(&ZELWebView::NotifyAddressChange, this, _1)));
  callbacks.beforeBrowse.reset(
      new boost::function<bool(const UTF16String&)>(boost::bind(&ZELWebView::NotifyBeforeBrowse, this, _1)));
  callbacks.javaScriptTunnel.reset(new boost::function<void(const UTF16String&, UTF16String&)>(
      boost::bind(&ZELWebView::NotifyJavaScriptTunnel, this, _1, _2)));

  const CefRect engineRect(rect.left, rect.top, rect.width, rect.height);
  // Any model other than windowed gets the offscreen handler, whose paint callback delivers pixels
  // to NotifyOnPaint.
  if (mRenderingModel == kRenderingModel_Windowed) {
    mHandler = CEFClient::AllocZELCEFClientHandlerWindowed(container, engineRect, callbacks);
  } else {
    CEFClient::ZELCefClientHandlerOffscreen::PaintCallback paint(
        new boost::function<void(const zelcore::Rect32&, const void*)>(
            boost::bind(&ZELWebView::NotifyOnPaint, this, _1, _2)));
    mHandler = CEFClient::AllocZELCEFClientHandlerOffscreen(container, engineRect, callbacks, paint);
  }
}

os::NSView* ZELWebView::InitPlatform(const zelcore::Rect32& rect) {
  os::NSView* nodeView = UI_GetPlatformView(false);
  // The view sits at the origin with the rectangle's size, and the autoresizing mask then resizes
  // it along with the node's view.
  os::NSView* view = new os::NSView(os::NSRect{0, 0, double(rect.width), double(rect.height)});
  nodeView->AddSubview(view);
  view->SetAutoresizingMask(os::NSViewWidthSizable | os::NSViewHeightSizable);
  // The node's view holds it from now on.
  view->Release();
  UI_SetOpaque(false);
  return view;
}

void ZELWebView::LoadURL(const UTF16String& url) { PlatformLoadURL(url); }

// The file's full path is used as the URL.
void ZELWebView::LoadFile(const zelcore::File& file) { LoadURL(file.FullPath()); }

// The inspector is closed before the document, and the stored URL is cleared last.
void ZELWebView::CloseDocument() {
  CloseWebViewInspector();
  PlatformCloseDocument();
  mCurrentURL.clear();
}

ZELWebView::ResourceLoadedFunctionP ZELWebView::NotifyWhenResourceLoaded(const ResourceLoadedFunctionP& listener) {
  return mResourceLoadedListeners.Add(listener);
}

ZELWebView::AddressChangeFunctionP ZELWebView::NotifyWhenAddressChange(const AddressChangeFunctionP& listener) {
  return mAddressChangeListeners.Add(listener);
}

ZELWebView::FrameLocationChangedFunctionP ZELWebView::NotifyWhenFrameLocationChanged(
    const FrameLocationChangedFunctionP& listener) {
  return mFrameLocationListeners.Add(listener);
}

ZELWebView::BeforeBrowseFunctionP ZELWebView::NotifyOnBeforeBrowse(const BeforeBrowseFunctionP& listener) {
  return mBeforeBrowseListeners.Add(listener);
}

ZELWebView::JavaScriptTunnelFunctionP ZELWebView::NotifyOnJavaScriptTunnel(const JavaScriptTunnelFunctionP& listener) {
  return mJavaScriptTunnelListeners.Add(listener);
}

void ZELWebView::SetZoomFactor(float percent) {
  // A percentage maps to a ratio from 0.5 to 3: 150 gives 1.5, 500 gives 3, and 0 or less gives
  // 0.5.
  const float level = percent <= 0 ? kMinZoomLevel : std::min(kMaxZoomLevel, std::max(kMinZoomLevel, percent / kPercent));
  SetZoomLevel(level);
}

float ZELWebView::GetZoomFactor() { return GetZoomLevel() * kPercent; }

// At 2.7, one step gives 3.24, which is cut to 3; at 3 or above, nothing changes. A level of 0 or
// less is also left alone.
void ZELWebView::ZoomIn() {
  const float level = GetZoomLevel();
  if (level > 0 && level < kMaxZoomLevel) SetZoomLevel(std::min(kMaxZoomLevel, level * kZoomStep));
}

// At 0.55, one step gives about 0.458, which is raised to 0.5; at 0.5 or below, nothing happens.
void ZELWebView::ZoomOut() {
  const float level = GetZoomLevel();
  if (level > kMinZoomLevel) SetZoomLevel(std::max(kMinZoomLevel, level / kZoomStep));
}

// Each round of listeners holds the node: a listener may drop its last outside reference.

void ZELWebView::NotifyResourceLoaded(const UTF16String& url) {
  // mCurrentURL is set before the listeners run, so they already see the new URL.
  const zelui::ui::UI_NodeP hold(this);
  mCurrentURL = url;
  mResourceLoadedListeners.CallUntil([&](const ResourceLoadedFunction& listener) {
    listener(this, url);
    return false;
  });
}

void ZELWebView::NotifyAddressChange(const UTF16String& url) {
  const zelui::ui::UI_NodeP hold(this);
  mAddressChangeListeners.CallUntil([&](const AddressChangeFunction& listener) {
    listener(this, url);
    return false;
  });
}

void ZELWebView::NotifyFrameLocationChanged(bool changed) {
  const zelui::ui::UI_NodeP hold(this);
  mFrameLocationListeners.CallUntil([&](const FrameLocationChangedFunction& listener) {
    listener(this, changed);
    return false;
  });
}

// The answer goes back to the handler's OnBeforeBrowse, where true cancels the navigation.
bool ZELWebView::NotifyBeforeBrowse(const UTF16String& url) {
  const zelui::ui::UI_NodeP hold(this);
  return mBeforeBrowseListeners.CallUntil([&](const BeforeBrowseFunction& listener) { return listener(this, url); });
}

// Listeners write into out; if out stays empty, the page gets no reply.
void ZELWebView::NotifyJavaScriptTunnel(const UTF16String& in, UTF16String& out) {
  const zelui::ui::UI_NodeP hold(this);
  mJavaScriptTunnelListeners.CallUntil([&](const JavaScriptTunnelFunction& listener) {
    listener(this, in, out);
    return false;
  });
}

// Without a handler, the default-constructed size is returned with no assertion. A failed query
// asserts and returns whatever the handler left in size.
zelcore::PointT<int> ZELWebView::GetViewSize() {
  zelcore::PointT<int> size;
  if (mHandler == nullptr) return size;
  const bool success = mHandler->GetViewSize(size.x, size.y);
  ZEL_WEBVIEW_ASSERT(success, "Trouble getting size of browser view");
  return size;
}

bool ZELWebView::GetViewImage(const zelcore::PointT<int>& inSize, void* buffer) {
  if (mHandler == nullptr) return false;
  // The size is read again here, so a resize since the caller's own query is caught.
  const zelcore::PointT<int> sizeCheck = GetViewSize();
  // A buffer made for another size would be overrun or left part empty: nothing is copied.
  ZEL_WEBVIEW_ASSERT(inSize == sizeCheck, "Bad image size requested");
  if (inSize != sizeCheck) return false;
  return mHandler->GetViewImage(inSize.x, inSize.y, buffer);
}

bool ZELWebView::IntrusiveGetDocumentImage(zelcore::PointT<int>& size, void* buffer) {
  return mHandler != nullptr && mHandler->IntrusiveGetDocumentImage(size.x, size.y, buffer);
}

zelui::ui::RectF ZELWebView::GetDocumentRect() {
  zelui::ui::RectF rect = UI_GetLocalRectF(false);
  CefRect document;
  // A zero width or height from the engine keeps the node's rectangle. Otherwise only the size is
  // replaced and the origin stays the node's.
  if (mHandler != nullptr && mHandler->GetDocumentRect(document) && document.width != 0 && document.height != 0) {
    rect.width = static_cast<float>(document.width);
    rect.height = static_cast<float>(document.height);
  }
  return rect;
}

zelui::ui::RectF ZELWebView::GetVisibleRect() {
  zelui::ui::RectF rect = UI_GetLocalRectF(false);
  CefRect visible;
  // Unlike GetDocumentRect, this takes the whole rectangle from the engine, origin included.
  if (mHandler != nullptr && mHandler->GetVisibleRect(visible) && visible.width != 0 && visible.height != 0)
    rect = zelui::ui::RectF{float(visible.x), float(visible.y), float(visible.width), float(visible.height)};
  return rect;
}

void ZELWebView::UI_SizeChanged(const zelui::ui::RectF& rect) {
  SizeChanged(rect);
  OS_ViewContainer::UI_SizeChanged(rect);
}

// The base always invalidates. Only a shown node passes the area on, and a null rect means the
// whole local area, starting at the origin.
void ZELWebView::UI_Invalidate(const zelui::ui::Rect32* rect, int flags) {
  OS_ViewContainer::UI_Invalidate(rect, flags);
  if (!UI_IsShown()) return;
  const zelui::ui::RectF local = UI_GetLocalRectF(false);
  Invalidate(rect != nullptr ? zelui::ui::RectF{float(rect->left), float(rect->top), float(rect->width), float(rect->height)}
                             : zelui::ui::RectF{0, 0, local.width, local.height});
}

void ZELWebView::UI_Draw(limner::Limner& context) {
  // Only the windowed model calls UpdateNow before the base draws.
  if (mRenderingModel == kRenderingModel_Windowed) UpdateNow();
  OS_ViewContainer::UI_Draw(context);
}

}  // namespace zelwebview
