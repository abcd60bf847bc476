/*
 * Carries engine events to the web view's callbacks and carries the web view's requests to the
 * engine browser. The browser reaches the handler only after it is created: until OnAfterCreated
 * sets mBrowserAdopted, loads and inspector requests are stored and later replayed, and MainFrame
 * returns null, so scripts and clears do nothing. Every callback is read through Callable. Reset
 * empties all the callbacks and blocks popups, so a disposed handler that the engine still calls
 * reaches no web view. Console lines and failed loads also go to the page reports, whether or not
 * a web view listens.
 */
#include "zelwebview/ZELCefClientHandler.h"

#include <cmath>
#include <string>
#include <utility>

#include "PageReports.h"
#include "os/View.h"
#include "zelwebview/ReportText.h"

namespace CEFClient {

namespace {

// The engine's zoom level is logarithmic to this base.
const float sZoomFactorMultiplierRatio = 1.2f;

constexpr char kDevToolsScheme[] = "chrome-devtools:";

// A copy of the callback to call, or null when it is unset or empty.
template <class Callback>
Callback Callable(const Callback& callback) {
  // The result is returned by value, so the caller holds its own pointer for the call even if
  // Reset clears the member meanwhile.
  return callback && !callback->empty() ? callback : Callback();
}

// Whether the browser shows the developer tools.
bool isDevToolsBrowser(const CefRefPtr<CefBrowser>& browser) {
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  // rfind at position 0 only tests whether the URL starts with the scheme.
  return frame && frame->GetURL().ToString().rfind(kDevToolsScheme, 0) == 0;
}

// Where a page's console line or error comes from: the script's URL and the line. Code the host
// runs in the page is named "about:blank"; the page's own URL then says which page ran it.
std::string PageWhere(const CefRefPtr<CefBrowser>& browser, const CefString& source, int line) {
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  const std::string page = frame ? frame->GetURL().ToString() : std::string();
  std::string script = source.ToString();
  // A line of 0 or less counts as unknown and is left out of the text.
  const std::string lineText = line > 0 ? std::to_string(line) : std::string();
  if ((script.empty() || script == "about:blank") && !page.empty() && page != script)
    return page + " (code run by the host" + (lineText.empty() ? "" : ", line " + lineText) + ")";
  if (script.empty()) script = page;
  return lineText.empty() ? script : script + ":" + lineText;
}

}  // namespace

ZELCefClientHandler::ZELCefClientHandler(os::NSView* parentView, const Callbacks& callbacks)
    : mParentView(parentView), mCallbacks(callbacks) {}

ZELCefClientHandler::~ZELCefClientHandler() = default;

// Dispose calls this, and the offscreen handler's override also drops its paint callback. After
// it, popups are blocked whatever they were before.
void ZELCefClientHandler::Reset() {
  mCallbacks = Callbacks();
  mPopupsBlocked = true;
}

// A true result tells the engine to cancel the popup.
bool ZELCefClientHandler::OnBeforePopup(CefRefPtr<CefBrowser>, CefWindowInfo&, const CefString&, CefRefPtr<CefClient>&,
                                        CefBrowserSettings&) {
  return mPopupsBlocked;
}

// A status of 400 or more, in any frame, is reported as a page error. Only the main frame's load
// reaches resourceLoaded, which the web view stores as its current URL. Every finished load, in
// any frame, then signals a frame-location change.
void ZELCefClientHandler::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int httpStatusCode) {
  if (!frame) return;
  // The web view is not told; the person writing the page is.
  if (httpStatusCode >= 400)
    ReportPageError(frame->GetURL().ToString(),
                    "the page could not be loaded (status " + std::to_string(httpStatusCode) + ")");
  if (frame->IsMain()) {
    if (const ResourceLoadedCallback callback = Callable(mCallbacks.resourceLoaded))
      (*callback)(frame->GetURL().ToString16());
  }
  FrameLocationChanged();
}

bool ZELCefClientHandler::OnBeforeBrowse(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                                         NavType, bool) {
  const BeforeBrowseCallback callback = Callable(mCallbacks.beforeBrowse);
  // With no listener, no request, or a navigation in a subframe, false lets the navigation go on.
  // Otherwise the callback decides, and true cancels the navigation.
  if (!callback || !frame || !frame->IsMain() || !request) return false;
  return (*callback)(request->GetURL().ToString16());
}

bool ZELCefClientHandler::OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefRequest>) { return false; }

void ZELCefClientHandler::OnAddressChange(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& url) {
  if (const AddressChangeCallback callback = Callable(mCallbacks.addressChange)) (*callback)(url.ToString16());
}

// The page's line is also shown: an uncaught error ("Uncaught ...") as an error, once and then
// counted, any other line as console output. Only what a report keeps of it is converted.
bool ZELCefClientHandler::OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message,
                                           const CefString& source, int line) {
  // The message is converted once, and the "Uncaught " prefix test runs on the converted text.
  const std::string text = zelwebview::ReportText(message.ToString16());
  if (text.rfind("Uncaught ", 0) == 0)
    ReportPageError(PageWhere(browser, source, line), text);
  else
    ReportPageConsoleLine(PageWhere(browser, source, line), text);
  // mConsoleHandler is kept apart from mCallbacks and gets the raw message and source. Returning
  // false leaves the engine's own handling of the message in place.
  if (const ConsoleHandler handler = Callable(mConsoleHandler)) {
    UTF16String where = source.ToString16();
    (*handler)(message.ToString16(), where, line);
  }
  return false;
}

// true cancels the engine's context menu for every page.
bool ZELCefClientHandler::OnBeforeMenu(CefRefPtr<CefBrowser>, const CefMenuInfo&) { return true; }

void ZELCefClientHandler::OnScrollRect(CefRefPtr<CefBrowser>) { FrameLocationChanged(); }

void ZELCefClientHandler::OnScheduleComposite(CefRefPtr<CefBrowser>) { FrameLocationChanged(); }

// Focus for the developer tools is always allowed, and focus for other browsers is allowed while
// mFocusAllowed is set. Otherwise the request is cancelled and the browser is told to drop focus.
bool ZELCefClientHandler::OnSetFocus(CefRefPtr<CefBrowser> browser, FocusSource) {
  if (isDevToolsBrowser(browser)) return false;
  if (mFocusAllowed) return false;
  if (mBrowser) mBrowser->SetFocus(false);
  return true;
}

CefRefPtr<CefFrame> ZELCefClientHandler::MainFrame() const {
  // This is null until OnAfterCreated adopts the browser, so every frame operation before then
  // does nothing.
  return mBrowserAdopted && mBrowser ? mBrowser->GetMainFrame() : nullptr;
}

void ZELCefClientHandler::FrameLocationChanged() {
  if (const FrameLocationChangedCallback callback = Callable(mCallbacks.frameLocationChanged)) (*callback)(false);
}

// Before adoption only the most recent URL is kept, and OnAfterCreated loads it.
void ZELCefClientHandler::WrappedLoadURL(const UTF16String& url) {
  if (!mBrowserAdopted || !mBrowser) {
    mPendingURL = url;
    return;
  }
  if (CefRefPtr<CefFrame> frame = MainFrame()) frame->LoadURL(url);
}

void ZELCefClientHandler::ClearBrowser() {
  if (CefRefPtr<CefFrame> frame = MainFrame()) frame->LoadString("<html><head></head><body></body>", "about:blank");
}

zelcore::UTF16String ZELCefClientHandler::ExecuteJS(const UTF16String& code, const char* scriptURL, int startLine) {
  CefRefPtr<CefFrame> frame = MainFrame();
  if (!frame) return {};
  // The script may reach the host, which may let go of this handler meanwhile.
  CefRefPtr<ZELCefClientHandler> hold(this);
  // A null scriptURL is given as about:blank, which PageWhere reports as code run by the host.
  return frame->ExecuteJavaScriptSynch(code, scriptURL != nullptr ? scriptURL : "about:blank", startLine).ToString16();
}

void ZELCefClientHandler::ExecuteJSAsync(const UTF16String& code) {
  if (CefRefPtr<CefFrame> frame = MainFrame()) frame->ExecuteJavaScript(code, "about:blank", 0);
}

// Before adoption the request is only remembered; calling several times still opens the tools
// once.
void ZELCefClientHandler::ShowInspector() {
  if (mBrowserAdopted && mBrowser)
    mBrowser->ShowDevTools();
  else
    mPendingInspector = true;
}

// Edit commands go to the focused frame, not the main frame. With no browser or no focused frame
// nothing happens.
void ZELCefClientHandler::EditCommand(void (CefFrame::*command)()) {
  CefRefPtr<CefFrame> frame = mBrowser ? mBrowser->GetFocusedFrame() : nullptr;
  if (frame) ((*frame).*command)();
}

void ZELCefClientHandler::Undo() { EditCommand(&CefFrame::Undo); }
void ZELCefClientHandler::Redo() { EditCommand(&CefFrame::Redo); }
void ZELCefClientHandler::Cut() { EditCommand(&CefFrame::Cut); }
void ZELCefClientHandler::Copy() { EditCommand(&CefFrame::Copy); }
void ZELCefClientHandler::Paste() { EditCommand(&CefFrame::Paste); }
void ZELCefClientHandler::Delete() { EditCommand(&CefFrame::Delete); }
void ZELCefClientHandler::SelectAll() { EditCommand(&CefFrame::SelectAll); }

// Giving focus is refused while mFocusAllowed is clear, which matches OnSetFocus. Taking focus
// away always reaches the browser.
bool ZELCefClientHandler::SetFocus(bool focus) {
  if (!mBrowser) return false;
  if (focus && !mFocusAllowed) return false;
  mBrowser->SetFocus(focus);
  return true;
}

// Focus is read from the platform view's first-responder state, so it is false before the browser
// view exists.
bool ZELCefClientHandler::HasFocus() const { return mBrowserView != nullptr && mBrowserView->IsFirstResponder(); }

// The flag is stored so that OnAfterCreated can apply it to a browser that arrives later.
void ZELCefClientHandler::SetManagesMouseCursors(bool manages) {
  mManagesMouseCursors = manages;
  if (mBrowser) mBrowser->SetManagesMouseCursors(manages);
}

// The engine level L maps to the ratio 1.2^L: level 0 gives 1, level 1 gives 1.2 and level -1
// gives about 0.833. A result of 0 or less falls back to 1.
float ZELCefClientHandler::GetZoomLevel() {
  if (!mBrowser) return 1.0f;
  const float ratio = powf(sZoomFactorMultiplierRatio, static_cast<float>(mBrowser->GetZoomLevel()));
  return ratio > 0 ? ratio : 1.0f;
}

void ZELCefClientHandler::SetZoomLevel(float ratio) {
  if (!mBrowser) return;
  // This is the inverse of GetZoomLevel: a ratio of 1.44 gives the level log(1.44)/log(1.2) = 2.
  mBrowser->SetZoomLevel(std::log(static_cast<double>(ratio)) / std::log(static_cast<double>(sZoomFactorMultiplierRatio)));
  FrameLocationChanged();
}

void ZELCefClientHandler::NotifyFrameLocationChanged() { FrameLocationChanged(); }

// Without a listener, out is left as it was. An empty reply clears out, and Execute then returns
// no value to the page.
void ZELCefClientHandler::OnJavaScriptTunnel(const CefString& in, CefString& out) {
  const JavaScriptTunnelCallback callback = Callable(mCallbacks.javaScriptTunnel);
  if (!callback) return;
  UTF16String reply;
  (*callback)(in.ToString16(), reply);
  if (!reply.empty())
    out = std::move(reply);
  else
    out.clear();
}

// This query and those after it return false, or leave their output as it was, while no browser is
// set.
bool ZELCefClientHandler::GetViewSize(int& width, int& height) {
  return mBrowser && mBrowser->GetSize(PET_VIEW, width, height);
}

bool ZELCefClientHandler::GetViewImage(int width, int height, void* buffer) {
  return mBrowser && mBrowser->GetImage(PET_VIEW, width, height, buffer);
}

bool ZELCefClientHandler::IntrusiveGetDocumentImage(int& width, int& height, void* buffer) {
  return mBrowser && mBrowser->QuorvinIntrusiveGetDocumentImage(&width, &height, buffer);
}

bool ZELCefClientHandler::GetDocumentRect(CefRect& rect) {
  if (!mBrowser) return false;
  rect = mBrowser->GetDocumentRect();
  return true;
}

bool ZELCefClientHandler::GetVisibleRect(CefRect& rect) {
  if (!mBrowser) return false;
  rect = mBrowser->GetDocumentVisibleRect();
  return true;
}

bool ZELCefClientHandler::IsPointHittingScrollbar(int x, int y) {
  return mBrowser && mBrowser->IsVisibleScrollbarAtPoint(x, y);
}

void ZELCefClientHandler::SetFullScreenRepaints(bool repaints) {
  if (mBrowser) mBrowser->SetFullScreenRepaints(repaints);
}

bool ZELCefClientHandler::IsFullScreenRepaintingActive() { return mBrowser && mBrowser->IsFullScreenRepaintingActive(); }

// Drops the views and the browser, empties the callbacks, then releases the reference taken at
// allocation. That release may destroy the handler, so nothing may follow it.
void ZELCefClientHandler::Dispose() {
  mParentView = nullptr;
  mBrowser = nullptr;
  mBrowserView = nullptr;
  Reset();
  Release();
}

// The hold keeps the handler alive through the callback, which may reach the web view. Only a
// non-popup browser is adopted and sized to the parent view's frame, under mLock. A popup still
// triggers browserWindowCreated with the current mBrowserView.
void ZELCefClientHandlerWindowed::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  if (mParentView == nullptr || !browser) return;
  CefRefPtr<ZELCefClientHandler> hold(this);
  mLock.Lock();
  if (!browser->IsPopup()) {
    mBrowser = browser;
    mBrowserView = browser->GetWindowHandle();
    browser->SetManagesMouseCursors(mManagesMouseCursors);
    if (mBrowserView != nullptr) mBrowserView->SetFrame(mParentView->Frame());
  }
  mLock.Unlock();
  if (const BrowserWindowCreatedCallback callback = Callable(mCallbacks.browserWindowCreated))
    (*callback)(mBrowserView);
  // Until a browser of this handler is adopted (a popup may come first), the requests made before
  // wait for it.
  if (!mBrowser) return;
  // From here MainFrame works, and the stored inspector request and then the stored URL are
  // replayed.
  mBrowserAdopted = true;
  if (mPendingInspector) {
    mPendingInspector = false;
    mBrowser->ShowDevTools();
  }
  if (!mPendingURL.empty()) {
    // The URL is moved out and cleared, so it is loaded only once.
    const UTF16String url = std::move(mPendingURL);
    mPendingURL.clear();
    if (CefRefPtr<CefFrame> frame = mBrowser->GetMainFrame()) frame->LoadURL(url);
  }
}

ZELCefClientHandlerOffscreen::ZELCefClientHandlerOffscreen(os::NSView* parentView, const Callbacks& callbacks,
                                                           const PaintCallback& paint)
    : ZELCefClientHandler(parentView, callbacks), mPaint(paint) {}

// The paint callback is dropped first, so an OnPaint after disposal calls nothing.
void ZELCefClientHandlerOffscreen::Reset() {
  mPaint.reset();
  ZELCefClientHandler::Reset();
}

void ZELCefClientHandlerOffscreen::OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const CefRect& rect,
                                           const void* buffer) {
  // Each paint is passed on with the dirty rectangle and the engine's pixel buffer.
  if (const PaintCallback paint = Callable(mPaint)) (*paint)(zelcore::Rect32{rect.x, rect.y, rect.width, rect.height}, buffer);
}

}  // namespace CEFClient
