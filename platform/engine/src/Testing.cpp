/*
 * Lets tests read the engine's state and drive page events by hand. Most functions look up the
 * browser with AsBrowserImpl and return an empty or false value when it gives null. A simulated
 * page event such as focus or a context menu goes first to the client's handler, which can cancel
 * it by returning true. Only after that does it change the browser's state or record. The browser
 * is checked again after the handler, since the handler may have closed it.
 */
#include "engine/testing.h"

#include "Browser.h"

namespace engine::testing {

namespace {

// The client's handler for a test's page event, when the engine made the browser and it is open.
template <class Handler>
CefRefPtr<Handler> PageHandler(CefBrowser* browser, CefRefPtr<Handler> (CefClient::*getter)()) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  if (impl == nullptr || !impl->IsOpen()) return nullptr;
  CefRefPtr<CefClient> client = impl->Client();
  // The getter is a member-function pointer called on the client, so one template serves every
  // handler kind; a client that is null gives no handler.
  return client ? ((*client).*getter)() : nullptr;
}

}  // namespace

int RunUntilIdle(int maxTasks) {
  int ran = 0;
  // Each loop counts one call of CefDoMessageLoopWork. The loop stops early when no task is
  // pending, the engine has stopped, or Busy() reports true. For example, maxTasks 3 with 5
  // pending tasks makes 3 calls and returns 3.
  while (ran < maxTasks && PendingTasks() > 0 && Engine::Get().running && !Engine::Get().Busy()) {
    CefDoMessageLoopWork();
    ++ran;
  }
  return ran;
}

int PendingTasks() { return static_cast<int>(Engine::Get().tasks.size()); }

bool IsRunning() { return Engine::Get().running; }
int ShutdownCount() { return Engine::Get().shutdowns; }

const CefSettings& RecordedSettings() { return Engine::Get().settings; }

std::vector<RecordedExtension> RegisteredExtensions() {
  std::vector<RecordedExtension> out;
  for (const auto& extension : Engine::Get().extensions) out.push_back({extension.name, extension.code});
  return out;
}

std::vector<CefRefPtr<CefBrowser>> Browsers() {
  const auto& browsers = Engine::Get().browsers;
  return {browsers.begin(), browsers.end()};
}

CefWindowInfo WindowInfo(CefRefPtr<CefBrowser> browser) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  return impl != nullptr ? impl->windowInfo : CefWindowInfo();
}

CefBrowserSettings BrowserSettings(CefRefPtr<CefBrowser> browser) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  return impl != nullptr ? impl->settings : CefBrowserSettings();
}

bool RequestPageFocus(CefRefPtr<CefBrowser> browser, CefFocusHandler::FocusSource source) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  if (impl == nullptr || !impl->IsOpen()) return false;
  if (CefRefPtr<CefFocusHandler> focus = PageHandler(browser, &CefClient::GetFocusHandler)) {
    // A handler that returns true cancels the focus, so the browser keeps its focus state and the
    // call reports false.
    if (focus->OnSetFocus(browser, source)) return false;
  }
  // Checked again because the handler ran in between and may have closed the browser.
  if (!impl->IsOpen()) return false;
  impl->TakeFocus(true);
  return true;
}

bool HasPageFocus(CefRefPtr<CefBrowser> browser) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  return impl != nullptr && impl->pageFocus;
}

bool RightClick(CefRefPtr<CefBrowser> browser, int x, int y) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  if (impl == nullptr || !impl->IsOpen()) return false;
  CefMenuInfo info;
  info.x = x;
  info.y = y;
  if (CefRefPtr<CefMenuHandler> menu = PageHandler(browser, &CefClient::GetMenuHandler)) {
    // As with focus, a handler returning true cancels the menu, so nothing is counted.
    if (menu->OnBeforeMenu(browser, info)) return false;
  }
  if (!impl->IsOpen()) return false;
  ++impl->record.contextMenusShown;
  return true;
}

void ReportScrollRect(CefRefPtr<CefBrowser> browser) {
  if (CefRefPtr<CefQuorvinHandler> handler = PageHandler(browser, &CefClient::GetQuorvinHandler))
    handler->OnScrollRect(browser);
}

void ReportScheduleComposite(CefRefPtr<CefBrowser> browser) {
  if (CefRefPtr<CefQuorvinHandler> handler = PageHandler(browser, &CefClient::GetQuorvinHandler))
    handler->OnScheduleComposite(browser);
}

namespace {

// What a bounded log of the engine keeps, oldest first.
template <class T>
std::vector<T> Entries(const zelcore::testing::BoundedLog<T>& log) {
  return {log.begin(), log.end()};
}

}  // namespace

BrowserRecord Record(CefRefPtr<CefBrowser> browser) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  if (impl == nullptr) return BrowserRecord();
  // Copies the record, then fills its lists from the browser's bounded logs, oldest first.
  BrowserRecord record = impl->record;
  record.focusCalls = Entries(impl->focusCalls);
  record.editCommands = Entries(impl->editCommands);
  record.zoomLevels = Entries(impl->zoomLevels);
  return record;
}

std::size_t CutForLog(ConsoleLine& line, std::size_t limit) {
  std::size_t bytes = 0;
  for (CefString* text : {&line.message, &line.source}) {
    // Sizes count two bytes per UTF-16 unit. With limit 100, a 60-unit text (120 bytes) is cut,
    // while a 40-unit one (80 bytes) is kept. The return value is the bytes both texts take after
    // any cut.
    if (text->size() * 2 > limit) *text = zelcore::testing::CutLogText(text->ToString16(), limit);
    bytes += text->size() * 2;
  }
  return bytes;
}

std::vector<ConsoleLine> ConsoleLines(CefRefPtr<CefBrowser> browser) {
  BrowserImpl* impl = AsBrowserImpl(browser);
  return impl != nullptr ? Entries(impl->consoleLines) : std::vector<ConsoleLine>();
}

void SetScriptTimeLimit(std::chrono::milliseconds limit) { Engine::Get().scriptTimeLimit = limit; }
void SetScriptMemoryLimit(size_t bytes) { Engine::Get().scriptMemoryLimit = bytes; }

LiveObjects Live() {
  LiveObjects live;
  live.browsers = gLive[kLiveBrowser];
  live.frames = gLive[kLiveFrame];
  live.requests = gLive[kLiveRequest];
  live.contexts = gLive[kLiveContext];
  live.values = gLive[kLiveValue];
  live.documents = gLive[kLiveDocument];
  return live;
}

}  // namespace engine::testing
