// What a page says and what goes wrong in it reaches standard error and the trace log through the
// real client handler: console lines and uncaught errors with the page's URL and line, a page that
// could not be loaded; errors once and then counted, console output bounded.
#include "WebViewTestSupport.h"
#include "zelcore/testing.h"
#include "zelwebview/GlobalWebView.h"
#include "zelwebview/ReportText.h"

using engine::testing::RunUntilIdle;

namespace {

// The trace lines that begin with "Page", with the test's folder written "$DIR".
Lines PageLines(const std::string& dir) {
  Lines lines;
  for (std::string line : zelcore::testing::TraceLog()) {
    if (line.rfind("Page", 0) != 0) continue;
    for (size_t at; (at = line.find(dir)) != std::string::npos;) line.replace(at, dir.size(), "$DIR");
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST_F(WebViewTest, PageConsoleLinesErrorsAndLoadFailuresAreShownWithTheirPlace) {
  zelcore::testing::ResetTrace();
  const std::string page = "file://" + Page("page.html",
                                            "<p>a page</p>\n<script>\n"
                                            "console.log('the page says', 42);\n"
                                            "missing();\n"
                                            "</script>\n"
                                            "<iframe src=\"gone.html\"></iframe>\n");
  WebViewP view = MakeView();
  view->LoadURL(U16(page));
  RunUntilIdle();
  view->RunJavaScript(u"console.log('from the host');\nnull.x", nullptr);
  view->LoadURL(U16("file://" + (dir / "missing.html").string()));
  RunUntilIdle();

  const Lines lines = PageLines(dir.string());
  ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "Page console file://$DIR/page.html:3: the page says 42");
  EXPECT_EQ(lines[1].rfind("Page error in file://$DIR/page.html:4: Uncaught ReferenceError: ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("missing"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "Page error in file://$DIR/gone.html: the page could not be loaded (status 404)");
  EXPECT_EQ(lines[3], "Page console file://$DIR/page.html (code run by the host, line 1): from the host");
  EXPECT_EQ(lines[4].rfind("Page error in file://$DIR/page.html (code run by the host, line 2): Uncaught TypeError", 0),
            0u)
      << lines[4];
  EXPECT_EQ(lines[5], "Page error in file://$DIR/missing.html: the page could not be loaded (status 404)");
}

// An error that comes again is counted, not shown again, and its count shows when the engine
// stops; console lines all show up to 200 in a few seconds, and the rest are counted.
TEST_F(WebViewTest, RepeatedPageErrorsAreCountedAndConsoleOutputIsBounded) {
  zelcore::testing::ResetTrace();
  std::string html = "<script>for (var i = 0; i < 1000; i++) console.log('line ' + i);</script>\n";
  for (int i = 0; i < 3; ++i) html += "<script>missing();</script>";
  const std::string page = "file://" + Page("flood.html", html);
  WebViewP view = MakeView();
  for (int i = 0; i < 2; ++i) {
    view->LoadURL(U16(page));
    RunUntilIdle();
  }
  view = nullptr;
  zelwebview::GlobalWebViewTerminate();

  const Lines lines = PageLines(dir.string());
  ASSERT_EQ(lines.size(), 203u);
  EXPECT_EQ(lines[0], "Page console file://$DIR/flood.html:1: line 0");
  EXPECT_EQ(lines[199], "Page console file://$DIR/flood.html:1: line 199");
  EXPECT_EQ(lines[200].rfind("Page error in file://$DIR/flood.html:2: Uncaught ReferenceError", 0), 0u) << lines[200];
  EXPECT_EQ(lines[201].rfind("Page error in file://$DIR/flood.html:2 repeated 5 more times: Uncaught Ref", 0), 0u)
      << lines[201];
  EXPECT_EQ(lines[202], "Page console: 1800 more lines not shown (at most 200 every 5 s)");
}

// A console line or an uncaught error of megabytes is shown cut to what a report keeps, before a
// character, with the mark giving the whole text's size in UTF-8; the page itself is not cut short.
TEST_F(WebViewTest, LongPageTextsAreShownCut) {
  zelcore::testing::ResetTrace();
  const std::string page = "file://" + Page("long.html", "<p>long</p>");
  WebViewP view = MakeView();
  view->LoadURL(U16(page));
  RunUntilIdle();
  // 2^20 two-byte characters, a four-byte one and a surrogate without its partner (U+FFFD, three
  // bytes): 2 MB and 7 bytes of UTF-8.
  const std::u16string length = view->RunJavaScript(
      u"var s = '\\u00E9'; while (s.length < (1 << 20)) s += s; s += '\\uD83D\\uDE00\\uD800';"
      u"console.log(s); String(s.length)",
      nullptr);
  EXPECT_EQ(length, u"1048579") << "the page's own string is whole";
  view->RunJavaScript(u"throw new Error(s)", nullptr);

  const Lines lines = PageLines(dir.string());
  ASSERT_EQ(lines.size(), 2u);
  // The error's text begins "Uncaught Error: ", 16 bytes more.
  const std::string marks[] = {"... (cut; 2097159 bytes in all)", "... (cut; 2097175 bytes in all)"};
  for (int i = 0; i < 2; ++i) {
    const std::string& line = lines[i];
    const std::string& mark = marks[i];
    ASSERT_GT(line.size(), mark.size());
    EXPECT_EQ(line.substr(line.size() - mark.size()), mark);
    const std::size_t text = line.find(": ") + 2;
    EXPECT_LE(line.size() - text, zelwebview::kReportTextBytes) << line.substr(0, 80);
    const std::string kept = line.substr(0, line.size() - mark.size());
    EXPECT_EQ(kept.substr(kept.size() - 2), "\xC3\xA9") << "ends on a whole character";
  }
  EXPECT_EQ(lines[0].rfind("Page console file://$DIR/long.html (code run by the host, line 1): \xC3\xA9", 0), 0u)
      << lines[0].substr(0, 80);
  EXPECT_EQ(lines[1].rfind("Page error in file://$DIR/long.html (code run by the host, line 1): Uncaught Error: ", 0), 0u)
      << lines[1].substr(0, 80);
}
