// Repeated error reports: the first of a place and message in full, later ones counted and their
// count written when the message is flushed or forgotten to make room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelcore/RepeatedReports.h"
#include "zelcore/testing.h"

namespace {

std::vector<std::string> Trace() {
  const auto& log = zelcore::testing::TraceLog();
  return {log.begin(), log.end()};
}

}  // namespace

TEST(RepeatedReports, FirstInFullWithItsDetailThenCountedUntilFlushed) {
  zelcore::testing::ResetTrace();
  zelcore::RepeatedReports reports("Test error in ");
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

// 256 messages are remembered: the next one makes room by forgetting the one that came least
// recently, whose count is written then; a message forgotten is reported in full again.
TEST(RepeatedReports, TheLeastRecentMessageIsForgottenPastTheBound) {
  zelcore::testing::ResetTrace();
  zelcore::RepeatedReports reports("E ");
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
