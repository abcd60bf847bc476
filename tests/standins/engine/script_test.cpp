// Page scripts: synchronous results, the page globals, extension native functions, nested
// evaluations and text crossing between UTF-16 and the script engine.
#include "EngineTestSupport.h"

using engine::testing::ConsoleLines;
using engine::testing::PendingTasks;
using engine::testing::RunUntilIdle;

TEST_F(EngineTest, SynchronousScriptsGiveTheirResultAsAString) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  // The rows run in order on one page, so a variable a row declares stays for the rows after it:
  // "fresh" is 7, and 7 plus the page's answer of 42 gives 49. A row that throws, or that does not
  // parse, gives an empty result.
  Load(browser, Page("page.html", "<script>var answer = 42; function twice(x) { return 2 * x }</script>"));
  const struct {
    const char* code;
    const char* expected;
  } rows[] = {
      {"answer", "42"},
      {"twice(answer) + 0.5", "84.5"},
      {"undefined", ""},
      {"null", "null"},
      {"'text'", "text"},
      {"({})", "[object Object]"},
      {"[1, 'b']", "1,b"},
      {"window === this && window.window === window", "true"},
      {"var fresh = 7; fresh", "7"},
      {"fresh + answer", "49"},
      {"throw new Error('boom')", ""},
      {"({ toString: function() { throw 1 } })", "1"},
      {"syntax error (", ""},
      {"typeof document", "undefined"},
      {"typeof Probe + typeof Other + typeof __extensionNatives", "undefinedundefinedundefined"},
  };
  // Streaming row.code names the failing row's script in the failure message.
  for (const auto& row : rows) EXPECT_EQ(Run(browser, row.code).ToString(), row.expected) << row.code;
  const auto lines = ConsoleLines(browser);
  // Only the thrown Error and the syntax error leave console lines. The row whose toString throws
  // still gives its "1" and logs nothing.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].message.ToString(), "Uncaught Error: boom");
  // rfind with a start of 0 tests for a prefix, so only the start of the syntax error's message is
  // checked.
  EXPECT_EQ(lines[1].message.ToString().rfind("Uncaught SyntaxError", 0), 0u);
}

TEST_F(EngineTest, ConsoleLinesCarryTheirSourceAndLine) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  const std::string page = Page("page.html", "<html>\n<body>\n<script>\n\nconsole.log('a', 1, null)</script>");
  Load(browser, page);
  browser->GetMainFrame()->ExecuteJavaScriptSynch("\nconsole.log({})", "script.js", 10);
  const auto lines = ConsoleLines(browser);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].message.ToString(), "a 1 null");
  EXPECT_EQ(lines[0].source.ToString(), page);
  EXPECT_EQ(lines[0].line, 5);
  EXPECT_EQ(lines[1].message.ToString(), "[object Object]");
  EXPECT_EQ(lines[1].source.ToString(), "script.js");
  EXPECT_EQ(lines[1].line, 11);
}

TEST_F(EngineTest, NativeFunctionsReachTheExtensionHandler) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  // Each row lists, in order, the kind of each argument the handler saw. A number without a
  // fraction is "int", and a function counts as "object".
  const struct {
    const char* code;
    std::vector<std::string> kinds;
    const char* result;
  } rows[] = {
      {"probe.call('ok')", {"string"}, "ok"},
      {"probe.call('')", {"string"}, ""},
      {"typeof probe.call(42)", {"int"}, "undefined"},
      {"typeof probe.raw()", {}, "undefined"},
      {"probe.raw('first', 'second')", {"string", "string"}, "first"},
      {"typeof probe.raw(1.5, true, null, undefined, {}, function() {})",
       {"double", "bool", "null", "undefined", "object", "object"},
       "undefined"},
  };
  for (const auto& row : rows) {
    // Clearing before each row lets the row's own single call be checked at index 0.
    probe->calls.clear();
    EXPECT_EQ(Run(browser, row.code).ToString(), row.result) << row.code;
    ASSERT_EQ(probe->calls.size(), 1u) << row.code;
    EXPECT_EQ(probe->calls[0].name, u"Probe");
    EXPECT_EQ(probe->calls[0].kinds, row.kinds) << row.code;
    EXPECT_EQ(probe->calls[0].browser.get(), browser.get()) << "the current context is the page's";
  }

  probe->calls.clear();
  // For "Probe", the reply sets an exception and returns true, which the page receives as a thrown
  // error with that message. For any other name it returns false, so that call is unhandled and
  // the page gets undefined.
  probe->reply = [](const ProbeHandler::Call& call, CefRefPtr<CefV8Value>&, CefString& exception) {
    if (call.name != u"Probe") return false;
    exception = "refused";
    return true;
  };
  EXPECT_EQ(Run(browser, "try { probe.call('x') } catch (e) { 'caught ' + e.message }").ToString(), "caught refused");
  EXPECT_EQ(Run(browser, "typeof probe.other()").ToString(), "undefined") << "an unhandled call gives undefined";
  ASSERT_EQ(probe->calls.size(), 2u);
  EXPECT_EQ(probe->calls[1].name, u"Other");
  // With no script running, the current context is null.
  EXPECT_EQ(CefV8Context::GetCurrentContext().get(), nullptr) << "no script runs now";
}

// Extension objects belong to each document. The inner frame's script has its own probe, the outer
// page's mark survives between its scripts, and a fresh about:blank has probe again but without
// the mark.
TEST_F(EngineTest, ExtensionsRunInEveryFreshDocumentAndFrame) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Page("inner.html", "<script>console.log('inner ' + probe.call('from inner'))</script>");
  Load(browser, Page("outer.html", "<script>probe.marked = true</script><iframe src=\"inner.html\"></iframe>"));
  // at(0) makes the test fail if there is no console line, instead of reading past the end.
  EXPECT_EQ(ConsoleLines(browser).at(0).message.ToString(), "inner from inner");
  EXPECT_EQ(Run(browser, "probe.marked").ToString(), "true");
  Load(browser, "about:blank");
  EXPECT_EQ(Run(browser, "typeof probe.call + ' ' + probe.marked").ToString(), "function undefined");
}

TEST_F(EngineTest, EvaluationsNestAndTheCurrentContextIsTheInnermost) {
  CefRefPtr<CefBrowser> first = OpenBrowser();
  CefRefPtr<CefBrowser> second = OpenBrowser();
  Load(first, Page("first.html", "<script>var name = 'first'</script>"));
  Load(second, Page("second.html", "<script>var name = 'second'</script>"));
  // This load must not run during the nested scripts. The check at the end expects it as the
  // single pending task.
  second->GetMainFrame()->LoadURL("about:blank");  // stays queued while scripts run
  std::vector<CefBrowser*> contexts;
  // The reply records the current browser before and after each nested evaluation. 'same' runs
  // probe.call('leaf') in the calling page. 'other' runs it in the second page. 'leaf' reads the
  // page's name.
  probe->reply = [&](const ProbeHandler::Call& call, CefRefPtr<CefV8Value>& retval, CefString&) {
    CefRefPtr<CefBrowser> current = CefV8Context::GetCurrentContext()->GetBrowser();
    contexts.push_back(current.get());
    std::u16string answer;
    if (call.strings.at(0) == u"same") {
      // Back into the page that is calling: its script waits in this native call.
      answer = u"same:" + current->GetMainFrame()->ExecuteJavaScriptSynch("probe.call('leaf')", "", 0).ToString16();
    } else if (call.strings.at(0) == u"other") {
      answer = u"other:" + second->GetMainFrame()->ExecuteJavaScriptSynch("probe.call('leaf')", "", 0).ToString16();
      // A message-loop slice asked for inside a native call does not run the queued load; the
      // check at the end still counts it.
      CefDoMessageLoopWork();
    } else {
      answer = u"leaf in " + current->GetMainFrame()->ExecuteJavaScriptSynch("name", "", 0).ToString16();
    }
    contexts.push_back(CefV8Context::GetCurrentContext()->GetBrowser().get());
    retval = CefV8Value::CreateString(answer);
    return true;
  };
  // The nested leaf call reads name in the first page, giving "same:leaf in first". The outer
  // script then appends " first".
  EXPECT_EQ(Run(first, "probe.call('same') + ' ' + name").ToString(), "same:leaf in first first");
  EXPECT_EQ(contexts, (std::vector<CefBrowser*>{first.get(), first.get(), first.get(), first.get()}));
  contexts.clear();
  EXPECT_EQ(Run(first, "probe.call('other')").ToString(), "other:leaf in second");
  // Around the nested script in the second page, the current context is the second page's. Once
  // that script returns, it is the first page's again.
  EXPECT_EQ(contexts, (std::vector<CefBrowser*>{first.get(), second.get(), second.get(), first.get()}));
  EXPECT_EQ(PendingTasks(), 1) << "no loop slice runs while a script does";
}

// A script's calls share one context and one undefined value; the script lets go of them when it
// ends, and a handler that kept them still holds live objects.
TEST_F(EngineTest, AScriptsCallsShareTheirContextUntilTheScriptEnds) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  // The handler keeps each context it sees. That lets the test compare the contexts and count
  // references after the script has ended.
  std::vector<CefRefPtr<CefV8Context>> kept;
  probe->reply = [&](const ProbeHandler::Call&, CefRefPtr<CefV8Value>&, CefString&) {
    kept.push_back(CefV8Context::GetCurrentContext());
    return true;
  };
  EXPECT_EQ(Run(browser, "probe.raw(1); probe.raw(2); 'done'").ToString(), "done");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].get(), kept[1].get());
  // Both entries in kept are the same context, which is where the count of 2 comes from.
  EXPECT_EQ(kept[0]->GetRefCt(), 2) << "held by the handler only, once the script ended";
  EXPECT_EQ(kept[0]->GetBrowser().get(), browser.get());
  kept.clear();
  // Once the handler lets go, no context or value is left alive.
  EXPECT_EQ(engine::testing::Live().contexts, 0);
  EXPECT_EQ(engine::testing::Live().values, 0);

  // A nested script of the same page has a context of its own.
  probe->reply = [&](const ProbeHandler::Call& call, CefRefPtr<CefV8Value>&, CefString&) {
    // Trace: the outer call with no arguments keeps context A and runs a nested script. Its
    // probe.raw(1) keeps B, B. The outer call then keeps A again, so the list is A, B, B, A.
    kept.push_back(CefV8Context::GetCurrentContext());
    // The nested call passes one argument, so it does not nest again.
    if (call.kinds.empty()) browser->GetMainFrame()->ExecuteJavaScriptSynch("probe.raw(1)", "", 0);
    kept.push_back(CefV8Context::GetCurrentContext());
    return true;
  };
  Run(browser, "probe.raw()");
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].get(), kept[3].get());
  EXPECT_EQ(kept[1].get(), kept[2].get());
  EXPECT_NE(kept[0].get(), kept[1].get());
}

namespace {

// Calls the page's nest.raw('c', 'd', 'e') from inside a call with two arguments, and notes each
// call's arguments as they are when it returns.
class NestingHandler : public CefV8Handler {
 public:
  CefRefPtr<CefBrowser> browser;
  std::vector<std::u16string> returned;

  bool Execute(const CefString&, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments, CefRefPtr<CefV8Value>&,
               CefString&) override {
    // Only the outer two-argument call runs the nested script, whose call gets three arguments.
    // The inner call therefore returns first, with "cde".
    if (arguments.size() == 2) browser->GetMainFrame()->ExecuteJavaScriptSynch("nest.raw('c', 'd', 'e')", "", 0);
    std::u16string text;
    // The arguments are read after the nested call has returned, so the outer list must still hold
    // 'a' and 'b'.
    for (const CefRefPtr<CefV8Value>& argument : arguments) text += argument->GetStringValue().ToString16();
    returned.push_back(text);
    return true;
  }

 private:
  IMPLEMENT_REFCOUNTING(NestingHandler);
};

}  // namespace

// A native call from a script that a native call runs has a list of its own: the outer call's
// arguments are as they were when the inner call has returned, and both go when the script ends.
TEST_F(EngineTest, ANestedNativeCallLeavesTheOuterCallsArgumentsAlone) {
  CefRefPtr<NestingHandler> nesting = new NestingHandler;
  ASSERT_TRUE(CefRegisterExtension(
      "v8/nest", "var nest = { raw: function() { native function Nest(); return Nest.apply(null, arguments); } };",
      nesting.get()));
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  nesting->browser = browser;
  // Two rounds show that a second script works the same after the first one's argument lists are
  // gone.
  for (int round = 0; round < 2; ++round) {
    nesting->returned.clear();
    Run(browser, "nest.raw('a', 'b')");
    EXPECT_EQ(nesting->returned, (std::vector<std::u16string>{u"cde", u"ab"})) << "round " << round;
    EXPECT_EQ(engine::testing::Live().values, 0) << "round " << round;
  }
  // Clearing the browser drops the handler's reference to it.
  nesting->browser = nullptr;
}

TEST_F(EngineTest, TextCrossesUnitByUnit) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  // 'hé😀' is four UTF-16 units: h, é and the emoji's two surrogate halves. The value probe returns
  // has the same length, as the console line "4 4" shows.
  Load(browser, Page("page.html", "<script>var got = probe.call('hé😀'); console.log('hé😀'.length, got.length)</script>"));
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0].strings.at(0), u"h\u00e9\U0001F600");
  EXPECT_EQ(ConsoleLines(browser).at(0).message.ToString(), "4 4");
  EXPECT_EQ(Run(browser, "got").ToString16(), u"h\u00e9\U0001F600");
  // slice(1) keeps é and both surrogate halves, written out as escapes.
  EXPECT_EQ(Run(browser, "'\\u00e9\\ud83d\\ude00' === got.slice(1)").ToString(), "true");

  // A lone surrogate keeps its one unit both ways.
  const std::u16string lone = u"x\xD800y";
  // Probe gives back its first argument, so a string sent in with a lone surrogate comes back unit
  // for unit.
  EXPECT_EQ(browser->GetMainFrame()->ExecuteJavaScriptSynch(u"probe.call('" + lone + u"')", "", 0).ToString16(), lone);
  EXPECT_EQ(Run(browser, "var r = probe.call('a\\udc00'); r.length + ' ' + r.charCodeAt(1)").ToString(), "2 56320");
  EXPECT_EQ(Run(browser, "r").ToString16(), std::u16string(u"a\xDC00"));

  // UTF-8 at the edges: a lone surrogate has no UTF-8 form.
  EXPECT_EQ(CefString("hé😀").ToString16(), u"h\u00e9\U0001F600");
  EXPECT_EQ(CefString(u"h\u00e9\U0001F600").ToString(), "hé😀");
  // UTF-8 has no form for the lone surrogate, so it becomes U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(CefString(lone).ToString(), "x\xEF\xBF\xBDy");
}

TEST_F(EngineTest, ScriptsLeftAfterShutdownReachNobody) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  // The handler shuts the engine down when it is called with 'stop'.
  probe->reply = [](const ProbeHandler::Call& call, CefRefPtr<CefV8Value>&, CefString&) {
    if (call.strings.at(0) == u"stop") CefShutdown();
    return true;
  };
  // The log is cleared so that only what this script does is checked.
  client->log.clear();
  // After the shutdown the script still runs to its end and gives "done". The console line, the
  // window.open, the navigation and the second probe.call reach neither the client's log nor the
  // handler.
  EXPECT_EQ(Run(browser, "probe.call('stop'); console.log('after'); window.open('x'); location.href = 'y'; "
                         "probe.call('again'); 'done'")
                .ToString(),
            "done");
  EXPECT_TRUE(client->log.empty());
  EXPECT_EQ(probe->calls.size(), 1u);
}

// Natives are told apart however many extensions and natives there are: those of one of the
// first extensions, past the 256th (whose next would be the following extension's first), and
// those of an extension after more than 128 others.
TEST_F(EngineTest, EveryNativeOfManyExtensionsReachesItsHandlerByName) {
  // An extension "v8/<name>" whose natives <name>0 ... <name>299 are the fields of <name>.
  const auto registerMany = [this](const std::string& name) {
    std::string code = "var " + name + " = {};";
    for (int i = 0; i < 300; ++i) {
      const std::string native = name + std::to_string(i);
      code += "native function " + native + "(); " + name + "[" + std::to_string(i) + "] = " + native + ";";
    }
    // Every extension shares one handler, so only the call's name shows which native ran.
    return CefRegisterExtension("v8/" + name, code, probe.get());
  };
  ASSERT_TRUE(registerMany("early"));
  // Adding 130 fillers after "early" puts "late" after 131 other extensions, more than 128.
  for (int i = 0; i < 130; ++i)
    ASSERT_TRUE(CefRegisterExtension("v8/filler" + std::to_string(i), "native function Filler" + std::to_string(i) + "();",
                                     probe.get()));
  ASSERT_TRUE(registerMany("late"));
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, "about:blank");
  for (const std::string extension : {"early", "late"}) {
    // Natives 255 and 256 sit either side of the 256th; 0 and 299 are the first and the last.
    for (const int native : {0, 255, 256, 299}) {
      const std::string name = extension + std::to_string(native);
      probe->calls.clear();
      Run(browser, extension + "[" + std::to_string(native) + "]('x')");
      ASSERT_EQ(probe->calls.size(), 1u) << name;
      EXPECT_EQ(probe->calls[0].name, CefString(name).ToString16()) << name;
    }
  }
}

TEST_F(EngineTest, TheHostsTunnelExtensionRunsAsWritten) {
  // The native function is declared inside a nested function of the extension code, and the code
  // runs as written.
  ASSERT_TRUE(CefRegisterExtension(
      "v8/nimbrelTunnel",
      "var nimbrel;if (!nimbrel)  nimbrel = {};(function() {  nimbrel.callbackTunnel = function(b) {    native "
      "function NbCallbackTunnel();    return NbCallbackTunnel(b);  };})();",
      probe.get()));
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  Load(browser, Page("page.html", "<script>console.log(nimbrel.callbackTunnel('hello'))</script>"));
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0].name, u"NbCallbackTunnel");
  // Probe gives back its first argument, so the page logs "hello".
  EXPECT_EQ(ConsoleLines(browser).at(0).message.ToString(), "hello");
}
