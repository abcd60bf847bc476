/*
 * Implements the engine tests' shared helpers. RecordingClient turns each engine callback into a
 * log line, rewriting the page folder as "$DIR", and answers through its refuse flags.
 * ProbeHandler records each native call that the probe extension script makes and answers through
 * an optional reply function. The EngineTest fixture makes a temporary page folder, starts the
 * engine, then registers the extension. On teardown it shuts the engine down, drops its
 * references, deletes the folder and checks that no engine objects are left alive.
 */
#include "EngineTestSupport.h"

#include <cstdlib>
#include <fstream>

// Each wrapper declares its native function inside its own body. probe.call forwards one argument,
// and probe.raw forwards every argument through apply. The leading check keeps an existing probe
// object.
const char* const kProbeExtension =
    "var probe;if (!probe)  probe = {};(function() {"
    "  probe.call = function(b) {    native function Probe();    return Probe(b);  };"
    "  probe.raw = function() { native function Probe(); return Probe.apply(null, arguments); };"
    "  probe.other = function() { native function Other(); return Other(); };"
    "})();";

// Replaces every occurrence of the folder, so "<dir>/page.html" is logged as "$DIR/page.html"
// whatever temporary name mkdtemp chose. With no folder the loop is skipped, because searching for
// an empty string would match at every position and never end.
std::string RecordingClient::Shown(const CefString& url) const {
  std::string text = url.ToString();
  if (!mDir.empty())
    for (size_t at; (at = text.find(mDir)) != std::string::npos;) text.replace(at, mDir.size(), "$DIR");
  return text;
}

// The line is appended before onRecord runs, so the callback already finds it in log.
void RecordingClient::Record(const std::string& line) {
  log.push_back(line);
  if (onRecord) onRecord(line);
}

// Returning refusePopups decides whether the popup is cancelled; the request is logged either way.
bool RecordingClient::OnBeforePopup(CefRefPtr<CefBrowser>, CefWindowInfo&, const CefString& url,
                                    CefRefPtr<CefClient>&, CefBrowserSettings&) {
  Record("Popup " + Shown(url));
  return refusePopups;
}

void RecordingClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  created.push_back(browser);
  Record(browser->IsPopup() ? "AfterCreated popup" : "AfterCreated");
}

// A line reads, for example, "LoadEnd main 200 $DIR/page.html".
void RecordingClient::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int status) {
  Record(std::string("LoadEnd ") + (frame->IsMain() ? "main " : "sub ") + std::to_string(status) + " " +
         Shown(frame->GetURL()));
}

// refusedURLs is matched against the rewritten URL, so its entries must use the "$DIR" form.
bool RecordingClient::OnBeforeBrowse(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                                     NavType, bool) {
  const std::string url = Shown(request->GetURL());
  Record(std::string("BeforeBrowse ") + (frame->IsMain() ? "main " : "sub ") + url);
  return refusedURLs.count(url) > 0;
}

// Records which thread made the request, for tests to inspect; returning false lets the load go
// ahead.
bool RecordingClient::OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefRequest> request) {
  resourceThread = std::this_thread::get_id();
  Record("ResourceLoad " + Shown(request->GetURL()));
  return false;
}

void RecordingClient::OnAddressChange(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& url) {
  Record("AddressChange " + Shown(url));
}

bool RecordingClient::OnConsoleMessage(CefRefPtr<CefBrowser>, const CefString& message, const CefString&, int) {
  Record("Console " + Shown(message));
  return false;
}

// Logs the main frame's current URL, which is empty when nothing has been loaded.
bool RecordingClient::OnSetFocus(CefRefPtr<CefBrowser> browser, FocusSource) {
  Record("SetFocus " + Shown(browser->GetMainFrame()->GetURL()));
  return refuseFocus;
}

bool RecordingClient::OnBeforeMenu(CefRefPtr<CefBrowser>, const CefMenuInfo& info) {
  Record("Menu " + std::to_string(info.x) + "," + std::to_string(info.y));
  return refuseMenus;
}

// Checks kinds in a fixed order, so a string is never classed further, and a whole number counts
// as "int" before "double" is tried.
bool ProbeHandler::Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                           CefRefPtr<CefV8Value>& retval, CefString& exception) {
  Call call;
  call.name = name;
  for (const auto& argument : arguments) {
    call.kinds.push_back(argument->IsString()      ? "string"
                         : argument->IsInt()       ? "int"
                         : argument->IsDouble()    ? "double"
                         : argument->IsBool()      ? "bool"
                         : argument->IsNull()      ? "null"
                         : argument->IsUndefined() ? "undefined"
                         : argument->IsObject()    ? "object"
                                                   : "?");
    // The string value is stored for every argument whatever its kind, so strings stays
    // index-aligned with kinds.
    call.strings.push_back(argument->GetStringValue());
  }
  // The browser is recorded only when a V8 context is current.
  if (CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext()) call.browser = context->GetBrowser();
  calls.push_back(call);
  // A set reply decides the result alone. Otherwise a leading string argument is echoed back, and
  // any other call returns no value but still reports success.
  if (reply) return reply(call, retval, exception);
  if (!call.kinds.empty() && call.kinds.front() == "string") retval = CefV8Value::CreateString(call.strings.front());
  return true;
}

void EngineTest::SetUp() {
  // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable array.
  char pattern[] = "/tmp/engine-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir = pattern;
  CefSettings settings;
  ASSERT_TRUE(CefInitialize(settings, nullptr));
  // Far more than any script of a test needs on a loaded machine: only the tests of endless
  // scripts shorten it.
  engine::testing::SetScriptTimeLimit(std::chrono::seconds(60));
  client = new RecordingClient(dir.string());
  probe = new ProbeHandler;
  // Registration comes after CefInitialize, because the engine refuses extensions before it has
  // started.
  ASSERT_TRUE(CefRegisterExtension("v8/probe", kProbeExtension, probe.get()));
}

void EngineTest::TearDown() {
  // Shutdown comes first so that the engine releases the browsers. Only then are the client and
  // handler dropped, the folder removed and the live count checked.
  CefShutdown();
  client = nullptr;
  probe = nullptr;
  std::filesystem::remove_all(dir);
  EXPECT_EQ(engine::testing::Live().Total(), 0) << "engine objects outlive the engine";
}

std::string EngineTest::Page(const std::string& name, const std::string& html) {
  const std::filesystem::path path = dir / name;
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before its path is returned.
  std::ofstream(path, std::ios::binary) << html;
  return path.string();
}

// Compares created before and after running the loop until idle, so OnAfterCreated has arrived. It
// clears the log so creation lines do not reach the test, and returns null if no browser was
// announced.
CefRefPtr<CefBrowser> EngineTest::OpenBrowser(int width, int height) {
  CefWindowInfo info;
  info.m_nWidth = width;
  info.m_nHeight = height;
  const size_t before = client->created.size();
  EXPECT_TRUE(CefBrowser::CreateBrowser(info, client.get(), "", CefBrowserSettings()));
  engine::testing::RunUntilIdle();
  client->log.clear();
  return client->created.size() > before ? client->created.back() : nullptr;
}

void EngineTest::Load(CefRefPtr<CefBrowser> browser, const std::string& url) {
  browser->GetMainFrame()->LoadURL(url);
  engine::testing::RunUntilIdle();
}

CefString EngineTest::Run(CefRefPtr<CefBrowser> browser, const std::string& code) {
  // Runs the code synchronously, with "about:blank" as the script's URL and 0 as its line.
  return browser->GetMainFrame()->ExecuteJavaScriptSynch(code, "about:blank", 0);
}
