// The stand-ins' logs that only tests read stay bounded: each keeps its newest entries up to its
// bound, exact and in order below it, so that a call repeated without end costs no lasting memory.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "zelcore/BoundedLog.h"
#include "zelcore/RecordAndAnswer.h"

using zelcore::testing::BoundedLog;

namespace {

std::vector<int> Tags(const BoundedLog<int>& log) { return std::vector<int>(log.begin(), log.end()); }

}  // namespace

TEST(BoundedLog, KeepsEveryEntryBelowItsBoundAndTheNewestAtIt) {
  BoundedLog<int> log(4);
  for (int i = 0; i < 3; ++i) log.push_back(i);
  EXPECT_EQ(Tags(log), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(log == (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.NextNumber(), 3u);

  for (int i = 3; i < 11; ++i) log.push_back(i);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(Tags(log), (std::vector<int>{7, 8, 9, 10}));
  EXPECT_EQ(log.front(), 7);
  EXPECT_EQ(log.back(), 10);
  EXPECT_EQ(log.at(3), 10);
  EXPECT_THROW(log.at(4), std::out_of_range);
  EXPECT_EQ(log.NextNumber(), 11u);
}

// Numbers name entries for good: a dropped or cleared entry is found no more, and the numbering
// goes on after a clear, so a number taken before never finds a later entry.
TEST(BoundedLog, NumbersFindKeptEntriesOnlyAndSurviveAClear) {
  BoundedLog<int> log(3);
  for (int i = 0; i < 5; ++i) log.push_back(i * 10);
  struct Row {
    std::size_t number;
    const int* found;
  };
  const Row rows[] = {{0, nullptr}, {1, nullptr}, {2, &log[0]}, {4, &log[2]}, {5, nullptr}, {99, nullptr}};
  for (const Row& row : rows) EXPECT_EQ(log.Find(row.number), row.found) << "number " << row.number;

  log.clear();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(log.Find(4), nullptr);
  log.push_back(50);
  EXPECT_EQ(log.Find(2), nullptr) << "an old number does not find the new entry";
  ASSERT_NE(log.Find(5), nullptr);
  EXPECT_EQ(*log.Find(5), 50);
}

// Since(mark) is what was added after the mark, whatever was dropped before or on the way.
TEST(BoundedLog, SinceAMarkGivesWhatCameAfterIt) {
  struct Row {
    const char* name;
    int before, after;
    std::vector<int> since;
  };
  const std::vector<Row> rows = {
      {"nothing after", 2, 0, {}},
      {"two after, below the bound", 1, 2, {1, 2}},
      {"the mark's entry dropped on the way", 2, 5, {3, 4, 5, 6}},
      {"the log was full at the mark", 9, 2, {9, 10}},
  };
  for (const Row& row : rows) {
    BoundedLog<int> log(4);
    int next = 0;
    for (int i = 0; i < row.before; ++i) log.push_back(next++);
    const std::size_t mark = log.NextNumber();
    for (int i = 0; i < row.after; ++i) log.push_back(next++);
    EXPECT_EQ(log.Since(mark), row.since) << row.name;
  }
  BoundedLog<int> log(2);
  log.push_back(1);
  EXPECT_TRUE(log.Since(7).empty()) << "a mark past the end";
}

TEST(BoundedLog, ABoundOfNothingStillKeepsTheNewestEntry) {
  BoundedLog<int> log(0);
  log.push_back(1);
  log.push_back(2);
  EXPECT_EQ(log.Bound(), 1u);
  EXPECT_EQ(Tags(log), std::vector<int>{2});
}

// A question that others follow before it ends finds its own record again by number, also when
// the record was full when it was asked; one dropped meanwhile is null, never another's record.
TEST(RecordAndAnswer, ARequestFoundByNumberIsItsOwnThroughDropsAndResets) {
  zelcore::testing::BoundedRecordAndAnswer<int, int> record(-1, 3);
  for (int i = 0; i < 3; ++i) record.Ask(i);
  const std::size_t waiting = record.NextNumber();
  record.Ask(100);
  record.Ask(101);  // asked while the first waits
  ASSERT_NE(record.At(waiting), nullptr);
  EXPECT_EQ(*record.At(waiting), 100);
  EXPECT_EQ(record.Requests().size(), 3u);

  record.Ask(102);
  record.Ask(103);
  EXPECT_EQ(record.At(waiting), nullptr) << "dropped";

  const std::size_t beforeReset = record.NextNumber();
  record.Reset();
  record.Ask(200);
  EXPECT_EQ(record.At(beforeReset - 1), nullptr) << "a number from before the reset finds nothing";
  ASSERT_NE(record.At(beforeReset), nullptr);
  EXPECT_EQ(*record.At(beforeReset), 200);
}

TEST(RecordAndAnswer, AnswersInOrderThenCancelsWhateverTheBound) {
  zelcore::testing::BoundedRecordAndAnswer<int, int> record(-1, 2);
  record.Queue(7);
  record.Queue(8);
  EXPECT_EQ(record.Ask(0), 7);
  EXPECT_EQ(record.Ask(1), 8);
  EXPECT_EQ(record.Ask(2), -1);
  EXPECT_EQ(record.Requests(), (std::vector<int>{1, 2}));
}

