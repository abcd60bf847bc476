/*
 * Browsers, their frame trees and page navigation work as queued loop tasks. CreateBrowser and
 * OpenPopup make a BrowserImpl with Open, which adds it to the engine's list. Announce then queues
 * OnAfterCreated and the first load. Navigate and NavigateFromPage queue Load, which runs the
 * client's handlers, replaces the frame's document, runs its inline scripts and loads its
 * sub-frames depth-first. A browser stops being open as soon as LetGo holds. ReleaseClosedBrowsers
 * then takes it off the list, drops its queued tasks and runs Close. Frames keep raw pointers to
 * their browser and parent, which Detach nulls, so every step checks Live after a callback.
 */
#include "Browser.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>

#include "Page.h"
#include "Script.h"
#include "os/View.h"

namespace engine {

namespace {

// The tools' main frame gets this address through SetURL, so no load ever runs for it.
constexpr const char16_t* kDevToolsURL = u"chrome-devtools://devtools/devtools.html";

// A URL without its fragment: the document it names.
std::u16string WithoutFragment(const std::u16string& url) { return url.substr(0, url.find(u'#')); }

// One navigation of a frame, in the loop task that runs it: before-browse (may cancel), the
// resource-load callback on the IO thread (may cancel), the address change of a main frame, a
// fresh document running the extensions and then its inline scripts, each sub-frame the same
// way, and the load end. A callback may stop the engine or close the browser: every step first
// checks the frame. A sub-frame is not loaded with the URL of one of its ancestors, nor past the
// depth and the number of frames a page may have.
void Load(const CefRefPtr<FrameImpl>& frame, const std::u16string& url, const std::u16string* text, NavType type) {
  // Queued work can run after the frame was detached or its browser closed.
  if (!frame->Live()) return;
  // For example, a child of a frame at "a.html" asked to load "a.html#x" matches once the fragment
  // is cut, so nothing loads.
  if (frame->Parent() != nullptr && frame->Parent()->InPathOf(url)) return;
  CefRefPtr<BrowserImpl> browser = frame->Browser();
  CefRefPtr<CefClient> client = browser->Client();
  CefRefPtr<CefRequestHandler> requests = client ? client->GetRequestHandler() : nullptr;
  if (requests) {
    CefRefPtr<CefRequest> request = new RequestImpl(url);
    if (requests->OnBeforeBrowse(browser, frame, request, type, false) || !frame->Live()) return;
    // io.Call hands back the handler's answer from the IO thread; true cancels the load like
    // OnBeforeBrowse.
    const bool cancel =
        Engine::Get().io.Call([&] { return requests->OnBeforeResourceLoad(browser, request); });
    if (cancel || !frame->Live()) return;
  }
  // LoadString's text counts as a page with status 200; otherwise ReadPage supplies both the text
  // and the status.
  const PageText page = text != nullptr ? PageText{*text, 200} : ReadPage(url);
  // The old document and sub-frames go before OnAddressChange, so the client never sees the old
  // page under the new address.
  frame->Replace(url);
  if (frame->IsMain() && client) {
    if (CefRefPtr<CefDisplayHandler> display = client->GetDisplayHandler()) {
      display->OnAddressChange(browser, frame, url);
      if (!frame->Live()) return;
    }
  }
  // Making the document runs the extensions, which may close the browser; null then.
  Document* document = frame->CurrentDocument();
  if (document == nullptr) return;
  const PageParts parts = ScanPage(page.text);
  for (const InlineScript& script : parts.scripts) {
    if (!frame->Live()) return;
    document->Run(script.body, url, script.line, nullptr);
  }
  // The main frame has depth 0. With a limit of 8, a frame at depth 7 still loads children at
  // depth 8, which load none.
  if (frame->Depth() < kMaxFrameDepth) {
    for (const std::u16string& src : parts.frames) {
      if (!frame->Live()) return;
      const std::u16string childURL = ResolveUrl(url, src);
      if (frame->InPathOf(childURL)) continue;
      // FrameCount covers the whole tree, main frame included; once it reaches 256, the remaining
      // siblings are skipped as well.
      if (browser->FrameCount() >= kMaxFramesPerPage) break;
      // The child loads within this same task, its own sub-frames included, before the next
      // sibling.
      Load(frame->AddChild(), childURL, nullptr, NAVTYPE_OTHER);
    }
  }
  if (!frame->Live() || !client) return;
  if (CefRefPtr<CefLoadHandler> loads = client->GetLoadHandler()) loads->OnLoadEnd(browser, frame, page.status);
}

}  // namespace

// Null for any CefBrowser that is not a BrowserImpl.
BrowserImpl* AsBrowserImpl(CefBrowser* browser) { return dynamic_cast<BrowserImpl*>(browser); }

CefRefPtr<BrowserImpl> BrowserImpl::Open(CefRefPtr<CefClient> client, const CefWindowInfo& windowInfo,
                                         const CefBrowserSettings& settings, BrowserImpl* opener) {
  // For example, if the last sweep kept 10 browsers, Open sweeps again once the list holds 36.
  Engine& e = Engine::Get();
  // Closed browsers go now and then here too, for a host that makes browsers faster than the
  // loop runs.
  if (e.browsers.size() >= 2 * e.browsersAfterSweep + 16) ReleaseClosedBrowsers();
  CefRefPtr<BrowserImpl> browser = new BrowserImpl(std::move(client), windowInfo, settings, opener);
  // The list's reference keeps the browser until a sweep or shutdown removes it.
  e.browsers.push_back(browser);
  return browser;
}

BrowserImpl::BrowserImpl(CefRefPtr<CefClient> client, const CefWindowInfo& windowInfo,
                         const CefBrowserSettings& settings, BrowserImpl* opener)
    : windowInfo(windowInfo),
      settings(settings),
      mClient(std::move(client)),
      mOpener(opener),
      mPopup(opener != nullptr) {
  mMainFrame = new FrameImpl(this, nullptr);
  if (windowInfo.m_ParentView != nullptr) {
    mView = new os::NSView(os::NSRect{double(windowInfo.m_x), double(windowInfo.m_y), double(windowInfo.m_nWidth),
                                      double(windowInfo.m_nHeight)});
    mView->SetAutoresizingMask(os::NSViewWidthSizable | os::NSViewHeightSizable);
    windowInfo.m_ParentView->AddSubview(mView);
    // Only true when the view really landed in that parent; otherwise the parent path of LetGo
    // never applies.
    mInParent = mView->Superview() == windowInfo.m_ParentView;
  }
}

bool BrowserImpl::LetGo() const {
  // The opener's IsOpen checks its own LetGo, so closing one browser closes its whole chain of
  // popups.
  return (mInParent && (mView == nullptr || mView->Superview() == nullptr)) || (mOpener && !mOpener->IsOpen());
}

// Developer tools are opened with this browser as opener, so their root is the inspected browser's
// root.
const BrowserImpl* BrowserImpl::Root() const {
  const BrowserImpl* root = this;
  while (root->mOpener) root = root->mOpener.get();
  return root;
}

int BrowserImpl::FrameCount() const { return mMainFrame ? mMainFrame->Count() : 0; }

BrowserImpl::~BrowserImpl() {
  // Nulling the frames' browser pointers makes frames still referenced elsewhere report not Live.
  if (mMainFrame) mMainFrame->Detach();
  ReleaseView();
}

void BrowserImpl::ReleaseView() {
  // Taken out first, so a second call, from Close and then the destructor, does nothing.
  os::NSView* view = std::exchange(mView, nullptr);
  if (view == nullptr) return;
  view->RemoveFromSuperview();
  view->Release();
}

void BrowserImpl::Announce(const std::u16string& url) {
  // The captured reference keeps the browser alive until the task runs.
  CefRefPtr<BrowserImpl> self(this);
  Engine::Get().Post(this, [self, url] {
    if (!self->IsOpen()) return;
    CefRefPtr<CefClient> client = self->mClient;
    if (CefRefPtr<CefLifeSpanHandler> lifeSpan = client ? client->GetLifeSpanHandler() : nullptr)
      lifeSpan->OnAfterCreated(self);
    // Checked again because OnAfterCreated may have closed it.
    if (!url.empty() && self->IsOpen()) self->mMainFrame->LoadURL(url);
  });
}

void BrowserImpl::Close() {
  // Keeps this alive while the members below are released, since any of them could drop the last
  // reference.
  CefRefPtr<BrowserImpl> self(this);
  // Cleared before anything is released, so code run by the releases sees a closed browser.
  mOpen = false;
  // Members are emptied into locals, which all go only at the end of the method, after the browser
  // holds none of them.
  CefRefPtr<FrameImpl> frame = std::move(mMainFrame);
  if (frame) frame->Detach();
  ReleaseView();
  CefRefPtr<BrowserImpl> opener = std::move(mOpener);
  CefRefPtr<BrowserImpl> tools = std::move(mDevTools);
  // Last: letting the client go may run its destructor, which may drop its browser reference.
  CefRefPtr<CefClient> client = std::move(mClient);
}

void BrowserImpl::Console(std::u16string message, const std::u16string& source, int line) {
  // A closed browser neither records the line nor tells the client.
  if (!IsOpen()) return;
  // Only the beginning of a long text is copied for the record.
  consoleLines.push_back({zelcore::testing::CutLogText(message, kConsoleTextBytes),
                          zelcore::testing::CutLogText(source, kConsoleTextBytes), line});
  CefRefPtr<BrowserImpl> self(this);
  CefRefPtr<CefClient> client = mClient;
  if (CefRefPtr<CefDisplayHandler> display = client ? client->GetDisplayHandler() : nullptr)
    display->OnConsoleMessage(this, CefString(std::move(message)), source, line);
}

void BrowserImpl::OpenPopup(const std::u16string& url) {
  if (!IsOpen()) return;
  // Popups are counted over the whole opener tree. Developer tools and closed popups do not count,
  // so with 16 open popups under one root, window.open does nothing.
  const BrowserImpl* root = Root();
  int popups = 0;
  for (const auto& browser : Engine::Get().browsers)
    if (browser->mPopup && !browser->mIsDevTools && browser->IsOpen() && browser->Root() == root) ++popups;
  if (popups >= kMaxPopupsPerPage) return;
  CefRefPtr<BrowserImpl> self(this);
  CefRefPtr<CefClient> client = mClient;
  CefWindowInfo popupInfo;
  // The popup starts with default window info and the opener's settings, which OnBeforePopup may
  // change; true from it cancels.
  CefBrowserSettings popupSettings = settings;
  if (CefRefPtr<CefLifeSpanHandler> lifeSpan = client ? client->GetLifeSpanHandler() : nullptr) {
    if (lifeSpan->OnBeforePopup(this, popupInfo, url, client, popupSettings)) return;
  }
  // The handler may have closed this browser.
  if (!IsOpen()) return;
  Open(client, popupInfo, popupSettings, this)->Announce(url);
}

void BrowserImpl::SetFocus(bool enable) {
  if (!IsOpen()) return;
  // Only the host's calls are recorded; page focus from RequestPageFocus goes straight to
  // TakeFocus.
  focusCalls.push_back(enable);
  TakeFocus(enable);
}

void BrowserImpl::TakeFocus(bool enable) {
  // The flag changes even for a browser without a view.
  pageFocus = enable;
  if (mView == nullptr) return;
  if (enable)
    mView->BecomeFirstResponder();
  else
    mView->ResignFirstResponder();
}

CefRefPtr<CefFrame> BrowserImpl::GetMainFrame() { return mMainFrame; }

// Sub-frames are never reported as focused.
CefRefPtr<CefFrame> BrowserImpl::GetFocusedFrame() { return mMainFrame; }

void BrowserImpl::SetZoomLevel(double zoomLevel) {
  if (!IsOpen()) return;
  mZoomLevel = zoomLevel;
  zoomLevels.push_back(zoomLevel);
}

// The tools open once: while they are open, asking again shows the same.
void BrowserImpl::ShowDevTools() {
  if (!IsOpen()) return;
  CefRefPtr<BrowserImpl> self(this);
  // Counted on every call, even while the tools are already open.
  ++record.devToolsOpens;
  // Tools that have since closed are replaced by new ones.
  if (mDevTools && mDevTools->IsOpen()) return;
  // The tools share this browser's client and have no parent view.
  mDevTools = Open(mClient, CefWindowInfo(), CefBrowserSettings(), this);
  mDevTools->mIsDevTools = true;
  mDevTools->mMainFrame->SetURL(kDevToolsURL);
  mDevTools->Announce(u"");
}

bool BrowserImpl::GetSize(PaintElementType type, int& width, int& height) {
  if (!IsOpen() || type != PET_VIEW) return false;
  ViewSize(width, height);
  return true;
}

void BrowserImpl::ViewSize(int& width, int& height) const {
  // The view's current frame is read because autoresizing may have changed it; without a view the
  // requested size applies.
  width = mView != nullptr ? static_cast<int>(mView->Frame().width) : windowInfo.m_nWidth;
  height = mView != nullptr ? static_cast<int>(mView->Frame().height) : windowInfo.m_nHeight;
}

bool BrowserImpl::GetImage(PaintElementType type, int width, int height, void* buffer) {
  int viewWidth = 0, viewHeight = 0;
  ViewSize(viewWidth, viewHeight);
  // The buffer must match the view exactly. At 800 by 600 the memset below clears 800 × 600 × 4 =
  // 1,920,000 bytes.
  if (!IsOpen() || type != PET_VIEW || buffer == nullptr || width < 0 || height < 0 || width != viewWidth ||
      height != viewHeight)
    return false;
  std::memset(buffer, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return true;
}

void BrowserImpl::SetManagesMouseCursors(bool manages) {
  // Ignored once the browser is closed; the same holds for SetFullScreenRepaints.
  if (IsOpen()) record.managesMouseCursors = manages;
}

bool BrowserImpl::QuorvinIntrusiveGetDocumentImage(int* width, int* height, void*) {
  if (!IsOpen() || width == nullptr || height == nullptr) return false;
  // Nothing is rendered: the document has no size and no image.
  *width = 0;
  *height = 0;
  return false;
}

void BrowserImpl::SetFullScreenRepaints(bool repaints) {
  if (IsOpen()) record.fullScreenRepaints = repaints;
}

FrameImpl::FrameImpl(BrowserImpl* browser, FrameImpl* parent)
    : mBrowser(browser), mParent(parent), mMain(parent == nullptr) {}

// Detach is repeatable: an already detached frame holds no document or children.
FrameImpl::~FrameImpl() { Detach(); }

void FrameImpl::Detach() {
  mBrowser = nullptr;
  mParent = nullptr;
  // The document goes to Engine::Retire rather than being destroyed here.
  Engine::Get().Retire(std::move(mDocument));
  // The children are moved to a local before detaching, so the member is empty while they detach
  // and they stay alive until the loop ends.
  auto children = std::move(mChildren);
  mChildren.clear();
  for (auto& child : children) child->Detach();
}

void FrameImpl::Replace(const std::u16string& url) {
  Engine::Get().Retire(std::move(mDocument));
  auto children = std::move(mChildren);
  mChildren.clear();
  for (auto& child : children) child->Detach();
  // Only the URL changes here; CurrentDocument makes the new document when it is first needed.
  mURL = url;
}

Document* FrameImpl::CurrentDocument() {
  if (!Live()) return nullptr;
  if (!mDocument) {
    // A main frame's document starts a page; the documents framed in it share its memory.
    const FrameImpl* top = this;
    while (top->mParent != nullptr) top = top->mParent;
    // A sub-frame shares the page's budget only when the main frame already has a document;
    // otherwise it gets a fresh one. The limit is read here, so a changed limit applies to
    // documents made later.
    std::shared_ptr<ScriptMemory> memory = top != this && top->mDocument ? top->mDocument->Memory() : nullptr;
    if (!memory) {
      memory = std::make_shared<ScriptMemory>();
      memory->limit = Engine::Get().scriptMemoryLimit;
    }
    mDocument = std::make_unique<Document>(this, mURL, std::move(memory));
    mDocument->RunExtensions();
  }
  // Extensions run above may have closed the browser.
  return Live() ? mDocument.get() : nullptr;
}

int FrameImpl::Count() const {
  int count = 1;
  for (const auto& child : mChildren) count += child->Count();
  return count;
}

bool FrameImpl::InPathOf(const std::u16string& url) const {
  const std::u16string document = WithoutFragment(url);
  for (const FrameImpl* f = this; f != nullptr; f = f->mParent)
    if (WithoutFragment(f->mURL) == document) return true;
  return false;
}

CefRefPtr<FrameImpl> FrameImpl::AddChild() {
  CefRefPtr<FrameImpl> child = new FrameImpl(mBrowser, this);
  mChildren.push_back(child);
  return child;
}

int FrameImpl::Depth() const {
  int depth = 0;
  for (const FrameImpl* f = mParent; f != nullptr; f = f->mParent) ++depth;
  return depth;
}

void FrameImpl::Navigate(const std::u16string& url, const std::u16string* text, NavType type) {
  if (!Live()) return;
  CefRefPtr<FrameImpl> self(this);
  // The text is copied because the caller's string may be gone before the task runs.
  std::optional<std::u16string> page;
  if (text != nullptr) page = *text;
  // Posting with the browser lets ReleaseClosedBrowsers drop the task when the browser closes.
  Engine::Get().Post(mBrowser, [self, url, page, type] { Load(self, url, page ? &*page : nullptr, type); });
}

void FrameImpl::NavigateFromPage(const std::u16string& url) {
  if (!Live()) return;
  // For example, setting href to "a" and then "b" before the loop runs queues one task, which
  // loads "b".
  const bool waiting = mPageNavigation.has_value();
  mPageNavigation = url;
  if (waiting) return;
  CefRefPtr<FrameImpl> self(this);
  Engine::Get().Post(mBrowser, [self] {
    if (!self->mPageNavigation) return;
    // Taken and cleared before Load, so a script in the new page can queue a fresh navigation.
    const std::u16string target = std::move(*self->mPageNavigation);
    self->mPageNavigation.reset();
    Load(self, target, nullptr, NAVTYPE_LINKCLICKED);
  });
}

void FrameImpl::ExecuteJavaScript(const CefString& jsCode, const CefString& scriptUrl, int startLine) {
  if (!Live()) return;
  CefRefPtr<FrameImpl> self(this);
  Engine::Get().Post(mBrowser, [self, code = jsCode.ToString16(), source = scriptUrl.ToString16(), startLine] {
    if (Document* document = self->CurrentDocument()) document->Run(code, source, startLine, nullptr);
  });
}

CefString FrameImpl::ExecuteJavaScriptSynch(const CefString& jsCode, const CefString& scriptUrl, int startLine) {
  Engine& e = Engine::Get();
  // Off the main thread, or for a dead frame, the result is an empty string and nothing runs.
  if (!Live() || !e.OnMainThread()) return {};
  CefRefPtr<FrameImpl> self(this);
  std::u16string result;
  if (Document* document = CurrentDocument()) document->Run(jsCode, scriptUrl, startLine, &result);
  // Documents retired while the script ran go now, outside the script.
  e.FreeRetired();
  return result;
}

void FrameImpl::EditCommand(const char* name) {
  if (Live()) mBrowser->editCommands.push_back(name);
}

void ReleaseClosedBrowsers() {
  Engine& e = Engine::Get();
  // Nothing is swept while a task or script is on the stack.
  if (!e.running || e.Busy() || !e.OnMainThread()) return;
  // Taken out of the list, and their queued work out of the loop's, first: closing lets clients
  // go, and dropping work lets references go, whose destructors may be the host's code.
  std::vector<CefRefPtr<BrowserImpl>> kept, closed;
  // Open browsers keep their order.
  for (auto& browser : e.browsers) (browser->IsOpen() ? kept : closed).push_back(std::move(browser));
  e.browsers = std::move(kept);
  // Sets the baseline for Open's sweep threshold.
  e.browsersAfterSweep = e.browsers.size();
  if (closed.empty()) return;
  std::vector<const BrowserImpl*> gone;
  for (const auto& browser : closed) gone.push_back(browser.get());
  std::sort(gone.begin(), gone.end());
  std::deque<Engine::Task> dropped, waiting;
  for (auto& task : e.tasks)
    (std::binary_search(gone.begin(), gone.end(), task.browser) ? dropped : waiting).push_back(std::move(task));
  e.tasks = std::move(waiting);
  // Close runs only after the list and the queue no longer hold these browsers.
  for (auto& browser : closed) browser->Close();
  // The dropped tasks' captured references go first, then the list's references to the closed
  // browsers.
  dropped.clear();
  closed.clear();
  e.FreeRetired();
}

}  // namespace engine

bool CefBrowser::CreateBrowser(CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                               const CefBrowserSettings& settings) {
  engine::Engine& e = engine::Engine::Get();
  // True only means the browser was made; OnAfterCreated and the load come in later loop tasks.
  if (!e.running || !e.OnMainThread()) return false;
  engine::BrowserImpl::Open(std::move(client), windowInfo, settings, nullptr)->Announce(url);
  return true;
}
