// What a page may do before the engine stops it: scripts that run too long or recurse too
// deeply, a quit request while a script runs, scripts nested through the host, a page's script
// memory, frames that frame their ancestors or pass the page's cap, popups; and the engine's own
// record of console lines and host calls, which keeps its newest entries.
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "EngineTestSupport.h"
#include "os/QuitRequest.h"
#include "os/View.h"
#include "os/testing.h"

using engine::testing::ConsoleLines;
using engine::testing::RunUntilIdle;

namespace {

using Lines = std::vector<std::string>;

std::string LastConsoleLine(CefRefPtr<CefBrowser> browser) {
  const auto lines = ConsoleLines(browser);
  return lines.empty() ? std::string() : lines.back().message.ToString();
}

int Count(const Lines& log, const std::string& line) {
  int count = 0;
  for (const auto& l : log) count += l == line;
  return count;
}

int CountPrefix(const Lines& log, const std::string& prefix) {
  int count = 0;
  for (const auto& l : log) count += l.rfind(prefix, 0) == 0;
  return count;
}

// A loop long enough that the engine looks at the clock while it runs: a script that ends
// before its limit must not be interrupted.
const char* const kLongButFinite = "var n = 0; for (var i = 0; i < 300000; i++) n += i; 'done'";

// Makes a quit request from a real signal, as the event loop's handler records it; the request
// and the earlier handler are gone again at the end of the test.
class QuitSignal {
 public:
  QuitSignal() {
    struct sigaction action {};
    action.sa_handler = [](int) { os::RecordQuitRequest(); };
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &mOld);
  }
  ~QuitSignal() {
    sigaction(SIGTERM, &mOld, nullptr);
    os::ClearQuitRequest();
  }
  // SIGTERM to the process from another thread, as `kill` from outside sends it; whichever
  // thread handles it, the request is there by the time the running script looks.
  static void SendFromAnotherThread() {
    std::thread([] { kill(getpid(), SIGTERM); }).join();
  }

 private:
  struct sigaction mOld {};
};

}  // namespace

TEST_F(EngineTest, ScriptsThatNeverEndAreInterruptedAndTheNextOneRuns) {
  engine::testing::SetScriptTimeLimit(std::chrono::milliseconds(50));
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  const struct {
    const char* code;
    const char* result;  // what the host gets back
    const char* console;
  } rows[] = {
      {"while (true) {}", "", "Uncaught RangeError: execution timeout"},
      {"(function f() { return f() })()", "", "Uncaught RangeError: execution timeout"},  // a tail call: no stack grows
      {"for (;;) { try { while (true) {} } catch (e) {} }", "", "Uncaught RangeError: execution timeout"},
      {"try { while (true) {} } finally { for (;;) {} }", "", "Uncaught RangeError: execution timeout"},
      {"var caught; try { while (true) {} } catch (e) { caught = e.name } caught", "", "Uncaught RangeError: execution timeout"},
      // The host's conversion of the result runs under the same limit.
      {"({ toString: function() { for (;;) {} } })", "RangeError: execution timeout", nullptr},
      // Deep recursion ends at Duktape's own limits.
      {"(function f() { return 1 + f() })()", "", "Uncaught RangeError"},
      {"(function f() { return [0].map(f) })()", "", "Uncaught RangeError"},
      {"({ get x() { return this.x } }).x", "", "Uncaught RangeError"},
      {"JSON.parse('['.repeat(100000))", "", "Uncaught RangeError"},
      {"eval('('.repeat(100000))", "", "Uncaught RangeError"},
      {"var deep = []; for (var i = 0; i < 100000; i++) deep = [deep]; JSON.stringify(deep)", "", "Uncaught RangeError"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    const size_t before = ConsoleLines(browser).size();
    EXPECT_EQ(Run(browser, row.code).ToString(), row.result);
    if (row.console != nullptr) {
      ASSERT_EQ(ConsoleLines(browser).size(), before + 1);
      EXPECT_EQ(LastConsoleLine(browser).rfind(row.console, 0), 0u) << LastConsoleLine(browser);
    }
    // The next script runs, under a limit no loaded machine reaches.
    engine::testing::SetScriptTimeLimit(std::chrono::minutes(1));
    EXPECT_EQ(Run(browser, "1 + 1").ToString(), "2") << "the next script runs";
    engine::testing::SetScriptTimeLimit(std::chrono::milliseconds(50));
  }
}

TEST_F(EngineTest, PagesAndQueuedScriptsThatNeverEndAreInterrupted) {
  // The finite scripts between the endless ones run under the same limit: long enough for a
  // loaded machine, short enough to keep the test quick.
  engine::testing::SetScriptTimeLimit(std::chrono::milliseconds(250));
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Page("inner.html", "<script>for (;;) {}</script><script>console.log('inner goes on')</script>");
  Load(browser, Page("loop.html",
                     "<script>console.log('first'); while (true) {}</script>"
                     "<script>console.log('second')</script><iframe src='inner.html'></iframe>"));
  EXPECT_EQ(client->log,
            (Lines{"BeforeBrowse main $DIR/loop.html", "ResourceLoad $DIR/loop.html", "AddressChange $DIR/loop.html",
                   "Console first", "Console Uncaught RangeError: execution timeout", "Console second",
                   "BeforeBrowse sub $DIR/inner.html", "ResourceLoad $DIR/inner.html",
                   "Console Uncaught RangeError: execution timeout", "Console inner goes on",
                   "LoadEnd sub 200 $DIR/inner.html", "LoadEnd main 200 $DIR/loop.html"}));

  client->log.clear();
  browser->GetMainFrame()->ExecuteJavaScript("for (;;) {}", "queued.js", 0);
  browser->GetMainFrame()->ExecuteJavaScript("console.log('queued next')", "queued.js", 0);
  RunUntilIdle();
  EXPECT_EQ(client->log, (Lines{"Console Uncaught RangeError: execution timeout", "Console queued next"}));
}

TEST_F(EngineTest, ScriptsWithinTheLimitRunToTheirEnd) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  EXPECT_EQ(Run(browser, kLongButFinite).ToString(), "done");
  EXPECT_TRUE(ConsoleLines(browser).empty());
}

// A quit request (SIGTERM, as the event loop's handler records it) interrupts the running script
// and every script until the request is gone, so the loop gets its turn to end; no time limit
// is needed for it.
TEST_F(EngineTest, AQuitRequestInterruptsTheRunningScript) {
  // Long enough that only the request ends the endless script at once; without it the second
  // script would run to its end after the first one's time is up.
  engine::testing::SetScriptTimeLimit(std::chrono::seconds(30));
  QuitSignal quit;
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  probe->reply = [](const ProbeHandler::Call&, CefRefPtr<CefV8Value>&, CefString&) {
    QuitSignal::SendFromAnotherThread();
    return true;
  };
  Load(browser, Page("quit.html", "<script>probe.call('quit'); while (true) {}</script>"
                                  "<script>var n = 0; for (var i = 0; i < 300000; i++) n++; console.log(n)</script>"));
  EXPECT_TRUE(os::QuitRequested());
  EXPECT_EQ(Count(client->log, "Console Uncaught RangeError: execution timeout"), 2) << "both scripts";
  EXPECT_EQ(client->log.back(), "LoadEnd main 200 $DIR/quit.html") << "the load ends";
  EXPECT_EQ(Run(browser, kLongButFinite).ToString(), "");

  os::ClearQuitRequest();
  EXPECT_EQ(Run(browser, kLongButFinite).ToString(), "done");
}

// A page that calls the host, which runs a script that calls the host again, and so on: the
// scripts past the nesting limit do not run, the refusal is reported once, and every level
// returns.
TEST_F(EngineTest, ScriptsNestThroughTheHostOnlySoDeep) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  int deepest = 0, depth = 0;
  probe->reply = [&](const ProbeHandler::Call&, CefRefPtr<CefV8Value>& retval, CefString&) {
    deepest = std::max(deepest, ++depth);
    const CefString inner = browser->GetMainFrame()->ExecuteJavaScriptSynch("probe.call('again')", "nested.js", 0);
    --depth;
    retval = CefV8Value::CreateString("<" + inner.ToString() + ">");
    return true;
  };
  // Each console line of the refusal would nest once more, were it not reported once.
  client->onRecord = [&](const std::string& line) {
    if (line.rfind("Console", 0) == 0) browser->GetMainFrame()->ExecuteJavaScriptSynch("probe.call('x')", "", 0);
  };
  const std::string result = Run(browser, "probe.call('first')").ToString();
  client->onRecord = nullptr;
  EXPECT_EQ(deepest, static_cast<int>(engine::kMaxNestedScripts));
  EXPECT_EQ(result, std::string(engine::kMaxNestedScripts, '<') + std::string(engine::kMaxNestedScripts, '>'));
  EXPECT_EQ(CountPrefix(client->log, "Console Uncaught RangeError: scripts nested too deeply"), 1);
  probe->reply = nullptr;
  EXPECT_EQ(Run(browser, "probe.call('afterwards')").ToString(), "afterwards");
}

// What a page's scripts allocate has a limit, shared by the documents framed in it; past it
// allocations fail with an error the page may catch, and the page goes on once it lets go.
// Another page, and the next page of the same browser, have limits of their own.
TEST_F(EngineTest, APagesScriptMemoryIsBounded) {
  engine::testing::SetScriptMemoryLimit(size_t(8) << 20);
  // 64 KB strings until one fails, then small arrays until one fails: the page holds all it may.
  const char* const kFill =
      "<script>var keep = [], chunks; try { for (;;) keep.push('x'.repeat(65536) + keep.length) }"
      " catch (e) { chunks = keep.length; var failed = String(e) }"
      " try { for (;;) keep.push([]) } catch (e) {}</script>";
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Page("inner.html", "<script>console.log('inner ran')</script>");
  Load(browser, Page("outer.html", std::string(kFill) + "<iframe src='inner.html'></iframe>"));
  EXPECT_EQ(Run(browser, "failed").ToString(), "Error: alloc failed");
  const int chunks = std::stoi(Run(browser, "chunks").ToString());
  EXPECT_GT(chunks, 64);
  EXPECT_LE(chunks, 128) << "8 MB hold at most 128 strings of 64 KB";
  // The frame's document had nothing left for its scripts.
  EXPECT_EQ(Count(client->log, "Console inner ran"), 0);
  EXPECT_EQ(Count(client->log, "Console Uncaught RangeError: no memory left for the page's scripts"), 1);

  CefRefPtr<CefBrowser> second = OpenBrowser();
  Load(second, "about:blank");
  EXPECT_EQ(Run(second, "'x'.repeat(1 << 20).length").ToString(), "1048576") << "another page's limit is its own";
  EXPECT_EQ(Run(browser, "keep = null; 'x'.repeat(1 << 20).length").ToString(), "1048576") << "let go, it goes on";

  EXPECT_EQ(Run(browser, "keep = []; try { for (;;) keep.push('x'.repeat(65536) + keep.length) } catch (e) { 'full' }")
                .ToString(),
            "full");
  client->log.clear();
  Load(browser, dir.string() + "/inner.html");
  EXPECT_EQ(Count(client->log, "Console inner ran"), 1) << "the next page starts with nothing held";
}

TEST_F(EngineTest, FramesOfAnAncestorAndFramesPastTheCapAreNotLoaded) {
  Page("self.html", "<iframe src='self.html'></iframe><iframe src='self.html'></iframe>"
                    "<iframe src='self.html'></iframe><iframe src='self.html'></iframe>");
  Page("a.html", "<iframe src='b.html'></iframe>");
  Page("b.html", "<iframe src='a.html'></iframe><iframe src='a.html#again'></iframe><iframe src='c.html'></iframe>");
  Page("c.html", "<iframe src='b.html'></iframe>");
  Page("query.html", "<iframe src='query.html?1'></iframe>");
  // Six URLs that differ only in their query: every order of them is a path without a repeat,
  // 1956 frames without the page's cap.
  std::string six;
  for (int i = 1; i <= 6; ++i) six += "<iframe src='tree.html?" + std::to_string(i) + "'></iframe>";
  Page("tree.html", six);
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += "<iframe src='about:blank'></iframe>";
  Page("wide.html", wide);
  const std::string d = dir.string();
  const struct {
    const char* name;
    std::string url;
    int subFrames;  // loads ended in sub-frames
  } rows[] = {
      {"a page that frames itself, four times", d + "/self.html", 0},
      // b in a, c in b; b's frames of a (its fragment aside) and c's of b are refused.
      {"pages that frame each other", d + "/a.html", 2},
      {"a query makes another URL, once", "file://" + d + "/query.html", 1},
      {"frames to the cap, however deep", "file://" + d + "/tree.html", engine::kMaxFramesPerPage - 1},
      {"frames to the cap, however wide", d + "/wide.html", engine::kMaxFramesPerPage - 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CefRefPtr<CefBrowser> browser = OpenBrowser();
    const int before = engine::testing::Live().documents;
    Load(browser, row.url);
    EXPECT_EQ(CountPrefix(client->log, "LoadEnd sub"), row.subFrames);
    EXPECT_EQ(CountPrefix(client->log, "LoadEnd main"), 1);
    EXPECT_EQ(engine::testing::Live().documents - before, 1 + row.subFrames) << "one document a frame";
    // The next page lets go of these frames.
    Load(browser, "about:blank");
  }
}

TEST_F(EngineTest, ASubFrameCannotNavigateToItsAncestor) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Page("child.html", "<script>location.href = 'parent.html'</script>");
  Load(browser, Page("parent.html", "<iframe src='child.html'></iframe>"));
  EXPECT_EQ(Count(client->log, "BeforeBrowse sub $DIR/parent.html"), 0);
  EXPECT_EQ(client->log.back(), "LoadEnd main 200 $DIR/parent.html");
}

// A navigation the page asks for replaces the one it asked for before, while that waits: the
// loop holds one load for it, of the last URL.
TEST_F(EngineTest, APageThatSetsItsLocationWithoutEndQueuesOneLoad) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  Page("last.html", "<script>console.log('the last one')</script>");
  Run(browser, "for (var i = 0; i < 20000; i++) location.href = 'page' + i + '.html'; location.href = '" +
                   dir.string() + "/last.html'");
  EXPECT_EQ(engine::testing::PendingTasks(), 1);
  client->log.clear();
  RunUntilIdle();
  EXPECT_EQ(client->log, (Lines{"BeforeBrowse main $DIR/last.html", "ResourceLoad $DIR/last.html",
                                "AddressChange $DIR/last.html", "Console the last one", "LoadEnd main 200 $DIR/last.html"}));
  // Once it ran, the page may ask again.
  Run(browser, "location.href = 'about:blank'");
  EXPECT_EQ(engine::testing::PendingTasks(), 1);
}

TEST_F(EngineTest, PopupsOfAPageAreCapped) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, Page("many.html", "<script>for (var i = 0; i < 100; i++) window.open('about:blank')</script>"));
  RunUntilIdle();
  EXPECT_EQ(CountPrefix(client->log, "Popup"), engine::kMaxPopupsPerPage) << "only those the page may open are asked for";
  EXPECT_EQ(engine::testing::Browsers().size(), 1u + engine::kMaxPopupsPerPage);

  // Popups that open popups count for the page that opened the first.
  CefRefPtr<CefBrowser> other = OpenBrowser();
  Load(other, Page("chain.html", "<script>window.open('chain.html')</script>"));
  RunUntilIdle();
  EXPECT_EQ(CountPrefix(client->log, "Popup"), engine::kMaxPopupsPerPage);
  EXPECT_EQ(engine::testing::Browsers().size(), 2u + 2 * engine::kMaxPopupsPerPage);

  // The developer tools are no popup of the page's, and open once.
  client->log.clear();
  browser->ShowDevTools();
  browser->ShowDevTools();
  RunUntilIdle();
  EXPECT_EQ(engine::testing::Record(browser).devToolsOpens, 2);
  EXPECT_EQ(client->log, Lines{"AfterCreated popup"});
}

// Browsers inside a parent view close once the parent goes, and their popups and developer tools
// with them; the engine then lets go of all of it, also when the host makes browsers faster than
// the loop runs.
TEST_F(EngineTest, BrowsersWhoseParentViewWentAreReleased) {
  Page("opener.html", "<script>window.open('about:blank'); console.log('opened')</script><iframe src='about:blank'></iframe>");
  auto open = [&](os::NSView* parent) {
    CefWindowInfo info;
    info.m_ParentView = parent;
    info.m_nWidth = 10;
    info.m_nHeight = 10;
    EXPECT_TRUE(CefBrowser::CreateBrowser(info, client.get(), "", CefBrowserSettings()));
  };
  os::NSView* parent = new os::NSView(os::NSRect{0, 0, 10, 10});
  for (int i = 0; i < 3; ++i) open(parent);
  RunUntilIdle();
  ASSERT_EQ(client->created.size(), 3u);
  for (size_t i = 0; i < 3; ++i) Load(client->created[i], dir.string() + "/opener.html");  // popups join the list
  client->created.back()->ShowDevTools();
  RunUntilIdle();
  CefRefPtr<CefBrowser> held = client->created.front();
  client->created.clear();
  ASSERT_EQ(engine::testing::Browsers().size(), 3u + 3u + 1u);

  parent->Release();
  EXPECT_TRUE(held->GetMainFrame()->ExecuteJavaScriptSynch("1 + 1", "", 0).empty()) << "closed at once";
  client->log.clear();
  CefDoMessageLoopWork();
  EXPECT_TRUE(engine::testing::Browsers().empty());
  EXPECT_TRUE(client->log.empty());
  held = nullptr;
  EXPECT_EQ(engine::testing::Live().Total(), 0);
  EXPECT_EQ(os::testing::LiveViews(), 0);

  // A host that makes and drops browsers without the loop running: the list stays short.
  size_t longest = 0;
  for (int i = 0; i < 2000; ++i) {
    os::NSView* own = new os::NSView(os::NSRect{0, 0, 10, 10});
    open(own);
    own->Release();
    longest = std::max(longest, engine::testing::Browsers().size());
  }
  EXPECT_LT(longest, 64u);
  EXPECT_LT(engine::testing::PendingTasks(), 64) << "the closed browsers' queued work went with them";
  EXPECT_LT(engine::testing::Live().browsers, 64);
  RunUntilIdle();
  EXPECT_TRUE(engine::testing::Browsers().empty());
  EXPECT_EQ(engine::testing::Live().Total(), 0);
}

// A browser that closes while its page's script runs (its parent view goes in a call to the
// host) stops the script, long before the script's time is up.
TEST_F(EngineTest, AScriptStopsWhenItsBrowserCloses) {
  engine::testing::SetScriptTimeLimit(std::chrono::seconds(60));
  os::NSView* parent = new os::NSView(os::NSRect{0, 0, 10, 10});
  CefWindowInfo info;
  info.m_ParentView = parent;
  ASSERT_TRUE(CefBrowser::CreateBrowser(info, client.get(), "", CefBrowserSettings()));
  RunUntilIdle();
  CefRefPtr<CefBrowser> browser = client->created.back();
  Load(browser, "about:blank");
  probe->reply = [&](const ProbeHandler::Call&, CefRefPtr<CefV8Value>&, CefString&) {
    parent->Release();
    return true;
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Run(browser, "probe.call('close'); for (;;) {}").empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  client->created.clear();
  probe->calls.clear();
  browser = nullptr;
  CefDoMessageLoopWork();
  EXPECT_EQ(engine::testing::Live().Total(), 0);
}

TEST_F(EngineTest, ConsoleLinesKeepTheNewest) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  const size_t total = engine::kConsoleLinesKept * 2 + 10;
  Run(browser, "for (var i = 0; i < " + std::to_string(total) + "; i++) console.log(i)");
  const auto lines = ConsoleLines(browser);
  ASSERT_EQ(lines.size(), engine::kConsoleLinesKept);
  EXPECT_EQ(lines.front().message.ToString(), std::to_string(total - engine::kConsoleLinesKept));
  EXPECT_EQ(lines.back().message.ToString(), std::to_string(total - 1));
  EXPECT_EQ(CountPrefix(client->log, "Console"), static_cast<int>(total)) << "the client hears every line";
}

// A line of megabytes reaches the client whole and is kept cut, between code points, with its
// mark; lines keep the newest within the record's bytes.
TEST_F(EngineTest, ConsoleLinesAreKeptCutWithinTheirBytes) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  // 2^21 smileys, each a surrogate pair: 4 MB of UTF-16.
  Run(browser, "var s = '\\uD83D\\uDE00'; while (s.length < (1 << 22)) s += s; console.log(s); s = null;");
  auto lines = ConsoleLines(browser);
  ASSERT_EQ(lines.size(), 1u);
  const std::u16string& kept = lines[0].message.ToString16();
  const std::u16string mark = u"... (cut; 8388608 bytes in all)";
  EXPECT_LE(kept.size() * 2, engine::kConsoleTextBytes);
  ASSERT_GT(kept.size(), mark.size());
  EXPECT_EQ(kept.substr(kept.size() - mark.size()), mark);
  EXPECT_EQ((kept.size() - mark.size()) % 2, 0u) << "whole pairs only";
  ASSERT_FALSE(client->log.empty());
  EXPECT_EQ(client->log.back().size(), std::string("Console ").size() + (std::size_t(4) << 21))
      << "the client hears the whole line";

  client->log.clear();
  Run(browser, "var t = new Array(8193).join('x'); for (var i = 0; i < 1000; i++) console.log(i + t); t = null;");
  lines = ConsoleLines(browser);
  std::size_t bytes = 0;
  for (const auto& line : lines) bytes += 2 * (line.message.size() + line.source.size());
  EXPECT_LE(bytes, engine::kConsoleBytesKept);
  EXPECT_LT(lines.size(), 1000u) << "fewer lines than the entries allow: the bytes bound them";
  EXPECT_GT(lines.size(), engine::kConsoleBytesKept / (4 * engine::kConsoleTextBytes)) << "but not far fewer";
  EXPECT_EQ(lines.back().message.ToString().rfind("999xxx", 0), 0u);
}

TEST_F(EngineTest, TheRecordOfHostCallsKeepsTheNewest) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  const size_t total = engine::kRecordKept * 2 + 10;
  for (size_t i = 0; i < total; ++i) {
    browser->SetZoomLevel(double(i));
    browser->SetFocus(i % 2 == 0);
    if (i % 2 == 0)
      browser->GetFocusedFrame()->Undo();
    else
      browser->GetFocusedFrame()->Copy();
  }
  const auto record = engine::testing::Record(browser);
  ASSERT_EQ(record.zoomLevels.size(), engine::kRecordKept);
  EXPECT_EQ(record.zoomLevels.front(), double(total - engine::kRecordKept));
  EXPECT_EQ(record.zoomLevels.back(), double(total - 1));
  ASSERT_EQ(record.focusCalls.size(), engine::kRecordKept);
  EXPECT_EQ(record.focusCalls.back(), (total - 1) % 2 == 0);
  ASSERT_EQ(record.editCommands.size(), engine::kRecordKept);
  EXPECT_EQ(record.editCommands.back(), (total - 1) % 2 == 0 ? "Undo" : "Copy");
  EXPECT_EQ(record.editCommands.front(), (total - engine::kRecordKept) % 2 == 0 ? "Undo" : "Copy");
}
