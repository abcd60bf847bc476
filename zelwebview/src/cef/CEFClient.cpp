/*
 * Starts and stops the embedded browser engine once per process, and pumps its single-threaded
 * message loop from the current Core Foundation run loop. The pump is either a repeating timer or
 * an observer that fires before the loop waits. Both routes end in one routine, which skips the
 * engine's work while the application reports mouse and keyboard capture. InitZELCEF must come
 * before TerminateZELCEF, and the shared EngineStart makes each run at most once. Each created
 * client handler is returned with one extra reference, and the page's native JavaScript function
 * is answered through the handler's tunnel.
 */
#include "zelwebview/CEFClient.h"

#include <mutex>
#include <utility>

#include "EngineStart.h"
#include "PageReports.h"
#include "os/Application.h"
#include "os/CFRunLoop.h"
#include "os/View.h"

namespace CEFClient {

namespace {

// The run-loop hooks and the autorelease pool are made by PlatformInitZELCEF and released by
// PlatformTerminateZELCEF; useTimer picks which one of the timer and the observer gets set.
os::CFRunLoopTimerRef g_timer = nullptr;
os::CFRunLoopObserverRef g_observer = nullptr;
os::NSAutoreleasePool* g_autopool = nullptr;

// The timer and the observer both call this routine. The selector check runs once per EngineStart
// under its once_flag, so later ticks reuse the stored answer. When the application cannot answer,
// capture is never queried and the engine gets its work on every tick.
void DoCefRunMessageLoopRoutine() {
  EngineStart& start = *CurrentEngineStart();
  std::call_once(start.selectorChecked, [&start] {
    start.respondsToSelector = os::Application::Shared().RespondsToSelector("isMouseKeyboardCaptured");
  });
  if (start.respondsToSelector && os::Application::Shared().IsMouseKeyboardCaptured()) return;
  CefDoMessageLoopWork();
}

void RunLoopTimerCallback(os::CFRunLoopTimerRef, void*) { DoCefRunMessageLoopRoutine(); }

void RunLoopObserver(os::CFRunLoopObserverRef, os::CFRunLoopActivity, void*) { DoCefRunMessageLoopRoutine(); }

}  // namespace

// Second and later calls return at once, so the useTimer of a later call is ignored. The settings
// turn off the engine's own message-loop thread, which is why PlatformInitZELCEF installs a pump.
// inited is set only at the end, after the extension and the pump are in place.
void InitZELCEF(bool useTimer) {
  EngineStart& start = *CurrentEngineStart();
  if (start.inited) return;
  CefSettings settings;
  settings.size = sizeof(settings);
  settings.multi_threaded_message_loop = false;
  settings.quorvin_base_path = "../../../";
  CefInitialize(settings, nullptr);
  InitNimbrelExtension();
  PlatformInitZELCEF(useTimer);
  start.inited = true;
}

// terminated is set before the teardown, so a repeated or reentrant call returns early. The pump
// is removed before CefShutdown, so no tick reaches a stopped engine. A process that never started
// the engine does nothing here.
void TerminateZELCEF() {
  EngineStart& start = *CurrentEngineStart();
  if (!start.inited || start.terminated) return;
  start.terminated = true;
  PlatformTerminateZELCEF();
  CefShutdown();
}

// Registers the JavaScript extension whose native calls arrive in
// NimbrelV8ExtensionHandler::Execute.
void InitNimbrelExtension() {
  CefRefPtr<CefV8Handler> handler = new NimbrelV8ExtensionHandler;
  CefRegisterExtension(kNimbrelExtensionName, kNimbrelExtensionSource, handler);
}

// Each hook is added in the common modes and then removed from the event-tracking mode, so the
// engine is not pumped during event tracking. The timer first fires now and repeats every
// kPumpInterval; the observer fires before each wait. If the observer cannot be created, no pump
// is installed and InitZELCEF still marks the engine started.
void PlatformInitZELCEF(bool useTimer) {
  g_autopool = new os::NSAutoreleasePool;
  os::CFRunLoopRef loop = os::CFRunLoopGetCurrent();
  if (useTimer) {
    g_timer = os::CFRunLoopTimerCreate(os::kCFAllocatorDefault, os::CFAbsoluteTimeGetCurrent(), kPumpInterval, 0, 0,
                                       RunLoopTimerCallback, nullptr);
    os::CFRunLoopAddTimer(loop, g_timer, os::kCFRunLoopCommonModes);
    os::CFRunLoopRemoveTimer(loop, g_timer, os::NSEventTrackingRunLoopMode);
  } else {
    g_observer = os::CFRunLoopObserverCreate(nullptr, os::kCFRunLoopBeforeWaiting, true, 0, RunLoopObserver, nullptr);
    if (g_observer == nullptr) return;
    os::CFRunLoopAddObserver(loop, g_observer, os::kCFRunLoopCommonModes);
    os::CFRunLoopRemoveObserver(loop, g_observer, os::NSEventTrackingRunLoopMode);
  }
}

// Each resource is released only if it is set, and then reset to null, so a second call, or a call
// without init, does nothing.
void PlatformTerminateZELCEF() {
  os::CFRunLoopRef loop = os::CFRunLoopGetCurrent();
  if (g_observer != nullptr) {
    os::CFRunLoopRemoveObserver(loop, g_observer, os::kCFRunLoopCommonModes);
    os::CFRunLoopObserverInvalidate(g_observer);
    os::CFRelease(g_observer);
    g_observer = nullptr;
  }
  if (g_timer != nullptr) {
    os::CFRunLoopRemoveTimer(loop, g_timer, os::kCFRunLoopCommonModes);
    os::CFRunLoopTimerInvalidate(g_timer);
    os::CFRelease(g_timer);
    g_timer = nullptr;
  }
  if (g_autopool != nullptr) {
    g_autopool->Release();
    g_autopool = nullptr;
  }
}

// The extra AddRef is the caller's reference, which Dispose releases. The browser is created with
// an empty URL, the rect in parent-view coordinates and drag and drop turned off. The handler gets
// the browser later, in OnAfterCreated, and loads requested before then wait in the handler.
ZELCefClientHandler* AllocZELCEFClientHandlerWindowed(os::NSView* parentView, const CefRect& rect,
                                                      const ZELCefClientHandler::Callbacks& callbacks) {
  ZELCefClientHandler* handler = new ZELCefClientHandlerWindowed(parentView, callbacks);
  handler->AddRef();
  CefWindowInfo windowInfo;
  windowInfo.m_ParentView = parentView;
  windowInfo.m_x = rect.x;
  windowInfo.m_y = rect.y;
  windowInfo.m_nWidth = rect.width;
  windowInfo.m_nHeight = rect.height;
  CefBrowserSettings settings;
  settings.size = sizeof(settings);
  settings.drag_drop_disabled = true;
  CefBrowser::CreateBrowser(windowInfo, handler, "", settings);
  return handler;
}

// Only builds the handler and takes the caller's reference, which Dispose releases; no browser is
// created here.
ZELCefClientHandler* AllocZELCEFClientHandlerOffscreen(os::NSView* parentView, const CefRect&,
                                                       const ZELCefClientHandler::Callbacks& callbacks,
                                                       const ZELCefClientHandlerOffscreen::PaintCallback& paint) {
  ZELCefClientHandler* handler = new ZELCefClientHandlerOffscreen(parentView, callbacks, paint);
  handler->AddRef();
  return handler;
}

// Returns false only for a function name other than the native one. A call with anything but one
// string argument returns true with no value. The handler is found through the current V8
// context's browser and its client; an empty reply also yields no value.
bool NimbrelV8ExtensionHandler::Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                                        CefRefPtr<CefV8Value>& retval, CefString&) {
  if (name.ToString16() != kNimbrelNativeFunction) return false;
  if (arguments.size() != 1 || !arguments[0] || !arguments[0]->IsString()) return true;
  const CefString input = arguments[0]->GetStringValue();
  CefString output;
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  CefRefPtr<CefBrowser> browser = context ? context->GetBrowser() : nullptr;
  CefRefPtr<CefClient> client = browser ? browser->GetClient() : nullptr;
  // Only the web views' own clients answer; a browser of another client reaches no listener. The
  // client is held above for the call.
  if (auto* handler = dynamic_cast<ZELCefClientHandler*>(client.get())) handler->OnJavaScriptTunnel(input, output);
  if (!output.empty()) retval = CefV8Value::CreateString(std::move(output));
  return true;
}

}  // namespace CEFClient
