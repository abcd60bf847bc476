// Repeated error reports: the first of a place and message in full, later ones counted and their
// count written every 5 s of the run loop's clock while they come, when the message is flushed,
// or when it is forgotten to make room; long texts cut before they are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/testing.h"
#include "zelcore/testing.h"
#include "zelwebview/RepeatedReports.h"
#include "zelwebview/ReportText.h"

namespace {

std::vector<std::string> Trace() {
  const auto& log = zelcore::testing::TraceLog();
  return {log.begin(), log.end()};
}

// Each test reads the run loop's clock as it moves it.
class RepeatedReportsTest : public ::testing::Test {
 protected:
  void SetUp() override { os::testing::TakeOverRunLoopClock(); }
  static void Advance(double seconds) { os::testing::AdvanceRunLoopClock(seconds); }
};

}  // namespace

TEST_F(RepeatedReportsTest, FirstInFullWithItsDetailThenCountedUntilFlushed) {
  zelwebview::RepeatedReports reports("Test error in ");
  reports.Report("here", "boom", "trace 1\ntrace 2");
  reports.Report("here", "boom", "another trace");
  reports.Report("here", "boom");
  reports.Report("there", "boom");
  reports.Report("here", "bang");
  reports.Report("here", "bang");
  reports.Flush();
  reports.Report("here", "boom");
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "Test error in here: boom\ntrace 1\ntrace 2",
                         "Test error in there: boom",
                         "Test error in here: bang",
                         "Test error in here repeated 1 more time: bang",
                         "Test error in here repeated 2 more times: boom",
                         "Test error in here: boom",
                     }));
}

// While a message keeps coming, its count is written with the first report 5 s or more after its
// last line, and counting starts again from there: each line gives the reports since the line
// before, and a flush right after a line has nothing left to write.
TEST_F(RepeatedReportsTest, ARepeatLineCountsTheReportsSinceTheLineBefore) {
  zelwebview::RepeatedReports reports("E ");
  reports.Report("here", "boom");
  reports.Report("here", "boom");
  Advance(4);
  reports.Report("here", "boom");
  Advance(1.5);
  reports.Report("here", "boom");
  reports.Report("here", "boom");
  Advance(4);
  reports.Report("here", "boom");
  Advance(2);
  reports.Report("here", "boom");
  Advance(60);
  reports.Report("here", "boom");
  reports.Flush();
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "E here: boom",
                         "E here repeated 3 more times: boom",
                         "E here repeated 3 more times: boom",
                         "E here repeated 1 more time: boom",
                     }));
}

// 256 messages are remembered: the next one makes room by forgetting the one that came least
// recently, whose count is written then; a message forgotten is reported in full again.
TEST_F(RepeatedReportsTest, TheLeastRecentMessageIsForgottenPastTheBound) {
  zelwebview::RepeatedReports reports("E ");
  reports.Report("first", "m");
  reports.Report("second", "m");
  reports.Report("first", "m");
  for (int i = 0; i < 254; ++i) reports.Report("other " + std::to_string(i), "m");
  zelcore::testing::ResetTrace();
  reports.Report("one more", "m");
  reports.Report("second", "m");
  reports.Report("first", "m");
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "E one more: m",
                         "E second: m",
                         "E first repeated 1 more time: m",
                         "E first: m",
                     }));
  reports.Flush();
}

// A place, message or detail of megabytes is kept and written cut, with its mark: the report line,
// the repeat line and what is remembered. Messages that differ past the cut, at the same length,
// count as one.
TEST_F(RepeatedReportsTest, LongTextsAreCutBeforeTheyAreKeptOrWritten) {
  const std::size_t limit = zelwebview::kReportTextBytes;
  const std::string where(3 << 20, 'w');
  const std::string message = std::string(2 << 20, 'm') + "1";
  const std::string detail(1 << 20, 'd');
  zelwebview::RepeatedReports reports("E ");
  reports.Report(where, message, detail);
  reports.Report(where, std::string(2 << 20, 'm') + "2");
  reports.Flush();

  const std::vector<std::string> lines = Trace();
  ASSERT_EQ(lines.size(), 2u);
  const std::string keptWhere = zelwebview::ReportText(where);
  const std::string keptMessage = zelwebview::ReportText(message);
  EXPECT_EQ(keptWhere.size(), limit);
  EXPECT_EQ(keptWhere.substr(keptWhere.size() - 31), "... (cut; 3145728 bytes in all)");
  EXPECT_EQ(keptMessage.substr(keptMessage.size() - 31), "... (cut; 2097153 bytes in all)");
  EXPECT_EQ(lines[0], "E " + keptWhere + ": " + keptMessage + "\n" + zelwebview::ReportText(detail));
  EXPECT_EQ(lines[1], "E " + keptWhere + " repeated 1 more time: " + keptMessage);
}

// A cut ends on a character boundary: a character the limit falls inside goes whole.
TEST(ReportText, CharacterBoundaryCutsNoCharacterInTwo) {
  struct Row {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string cut;
  };
  const Row rows[] = {
      {"shorter than the limit", "abc", 5, "abc"},
      {"as long as the limit", "a\xC3\xA9", 3, "a\xC3\xA9"},
      {"ASCII", "abcdef", 4, "abcd"},
      {"a limit of 0", "abc", 0, ""},
      {"inside two bytes", "a\xC3\xA9z", 2, "a"},
      {"after two bytes", "a\xC3\xA9z", 3, "a\xC3\xA9"},
      {"after one byte of four", "a\xF0\x9F\x98\x80z", 2, "a"},
      {"after three bytes of four", "a\xF0\x9F\x98\x80z", 4, "a"},
      {"after four bytes", "a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.text.substr(0, zelwebview::CharacterBoundary(row.text, row.limit)), row.cut);
  }
}

// A text is cut before a character, never inside one, and the cut text with its mark fits the
// limit; bytes that are not UTF-8 are cut where they fall.
TEST(ReportText, CutsBeforeACharacterWithinTheLimit) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  std::string euros;
  for (int i = 0; i < 1000; ++i) euros += euro;
  const std::string mark = "... (cut; 3000 bytes in all)";  // 28 bytes
  struct Row {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string cut;
  };
  const std::vector<Row> rows = {
      {"short enough", "abc", 3, "abc"},
      {"ASCII", std::string(3000, 'a'), 40, std::string(12, 'a') + mark},
      {"the limit after a character", euros, 40, euros.substr(0, 12) + mark},
      {"the limit one byte into a character", euros, 41, euros.substr(0, 12) + mark},
      {"the limit two bytes into a character", euros, 42, euros.substr(0, 12) + mark},
      {"bytes that are not UTF-8, cut at most three back", std::string(3000, '\x80'), 40, std::string(9, '\x80') + mark},
  };
  for (const Row& row : rows) EXPECT_EQ(zelwebview::ReportText(row.text, row.limit), row.cut) << row.name;
}
