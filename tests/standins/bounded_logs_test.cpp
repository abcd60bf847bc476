// The stand-ins' logs that only tests read stay bounded: each keeps its newest entries up to its
// bound, exact and in order below it, so that a call repeated without end costs no lasting memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include "arx/testing.h"
#include "arx/uisupport/Alert.h"
#include "arx/uisupport/CommandHandler.h"
#include "os/Alert.h"
#include "os/Menu.h"
#include "os/StatusBar.h"
#include "os/URL.h"
#include "os/testing.h"
#include "zelcore/Assert.h"
#include "zelcore/BoundedLog.h"
#include "zelcore/RecordAndAnswer.h"
#include "zelcore/Trace.h"
#include "zelcore/testing.h"
#include "zelui/ArchivedDialog.h"
#include "zelui/FileUtils.h"
#include "zelui/OSMenu.h"
#include "zelui/dialogs/FileDialogs.h"
#include "zelui/dialogs/SimpleInputBox.h"
#include "zelui/resources/Resources.h"
#include "zelui/testing.h"
#include "zelui/ui/OS_Window.h"
#include "zelui/ui/PopupMenu.h"
#include "zelworkspace/ConsolePanel.h"

using zelcore::testing::BoundedLog;

namespace {

// Standard error goes nowhere while it lives: the trace log and the assertion dialog also write
// every line there, thousands of them here. Kept to those writes, so that nothing else a sanitizer
// might report goes unseen.
class QuietStandardError {
 public:
  QuietStandardError() : mSaved(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDERR_FILENO);
      std::fclose(null);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    dup2(mSaved, STDERR_FILENO);
    close(mSaved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int mSaved;
};

std::vector<int> Tags(const BoundedLog<int>& log) { return std::vector<int>(log.begin(), log.end()); }

// The bytes the process holds on its heap now.
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t HeapBytes() { return __sanitizer_get_current_allocated_bytes(); }
#else
std::size_t HeapBytes() { return mallinfo2().uordblks; }
#endif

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

namespace {

// One process-wide log: emptied, fed one entry through the stand-in's own path (the entry
// carrying the tag), and read back as the tags kept, oldest first.
struct LogCase {
  const char* name;
  std::size_t bound;
  std::function<void()> reset;
  std::function<void(int)> add;
  std::function<std::vector<int>()> tags;
  bool writesStandardError = false;
};

template <typename Log, typename Tag>
std::vector<int> TagsOf(const Log& log, Tag tag) {
  std::vector<int> tags;
  for (const auto& entry : log) tags.push_back(tag(entry));
  return tags;
}

int Tag(const std::string& text, const std::string& after = "") {
  const std::size_t at = after.empty() ? 0 : text.find(after);
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + after.size()));
}
int Tag(const zelcore::UTF16String& text) { return Tag(zelcore::UTF16to8(text)); }
zelcore::UTF16String Text16(int tag) { return zelcore::UTF8to16(std::to_string(tag)); }

std::vector<LogCase> LogCases() {
  namespace zt = zelcore::testing;
  namespace ut = zelui::testing;
  namespace at = arx::testing;
  namespace ot = os::testing;
  static limner::SupplierInterface supplier;
  return {
      {"trace log", zt::kTraceLogBound, zt::ResetTrace,
       [](int i) { zelcore::trace::Write("line " + std::to_string(i)); },
       [] { return TagsOf(zt::TraceLog(), [](const std::string& line) { return Tag(line, "line "); }); }, true},
      {"assertion dialogs", zt::kAssertionLogBound, zt::ResetAssertions,
       [](int i) {
         bool siteOff = false;
         zelcore::BreakAfterAssertDialog(siteOff, "condition", std::to_string(i).c_str(), "file", 1, "function");
       },
       [] { return TagsOf(zt::Assertions(), [](const auto& record) { return Tag(record.message); }); }, true},
      {"drawing log", ut::kDrawingLogBound, [] {},
       [](int i) { supplier.CreateOffscreenSurface(i, 1, true); },
       [] {
         return TagsOf(ut::DrawingLog(), [](const std::string& line) { return Tag(line, "CreateOffscreenSurface "); });
       }},
      {"revealed files", ut::kRevealedFilesBound, ut::ResetRevealedFiles,
       [](int i) { zelui::FileUtils::RevealFile(zelcore::File("/f/" + std::to_string(i))); },
       [] { return TagsOf(ut::RevealedFiles(), [](const auto& file) { return Tag(file.path, "/f/"); }); }},
      {"drags", ut::kDragLogBound, ut::ResetDataTransfer,
       [](int i) { zelui::datatransfer::OS_SendData(zelui::datatransfer::OS_SendData::Purpose::kDrag).DoDragAndDrop(i); },
       [] { return TagsOf(ut::Drags(), [](const auto& drag) { return drag.allowedEffects; }); }},
      {"custom data types", ut::kCustomDataTypesBound, ut::ResetDataTransfer,
       [](int i) { zelui::datatransfer::RegisterCustomDataType(Text16(i)); },
       [] { return TagsOf(ut::CustomDataTypes(), [](const auto& type) { return Tag(type); }); }},
      {"archived dialogs", ut::kModalDialogsBound, ut::ResetDialogs,
       [](int i) {
         zelui::ui::UI_ArchivedDialog(Text16(i), zelui::resources::GetUIResourceManager(), nullptr, u"", nullptr)
             .RunModal();
       },
       [] { return TagsOf(ut::ModalDialogs(), [](const auto& dialog) { return Tag(dialog.resourceName); }); }},
      {"modal runs", ut::kModalRunsBound, ut::ResetModalRuns,
       [](int i) {
         const boost::intrusive_ptr<zelui::ui::UI_Dialog> dialog(new zelui::ui::UI_Dialog(
             nullptr, Text16(i), {0, 0}, {10, 10}, false, nullptr, true, false, true, true, 0, 1, nullptr));
         dialog->RunModal();
       },
       [] { return TagsOf(ut::ModalRuns(), [](const auto& run) { return Tag(run.title); }); }},
      {"cursors", ut::kCursorLogBound, ut::ResetCursors,
       [](int i) { zelui::resources::GetUIResourceManager().DisplayCursor(i); },
       [] { return TagsOf(ut::DisplayedCursors(), [](const auto& cursor) { return cursor.cursorId; }); }},
      {"popup menus", ut::kShownMenusBound, ut::ResetMenus,
       [](int i) {
         zelui::ui::UI_DoPopupMenu(zelui::utility::CreateOSMenu(), nullptr, {static_cast<float>(i), 0, 1, 1}, false);
       },
       [] { return TagsOf(ut::ShownMenus(), [](const auto& menu) { return static_cast<int>(menu.rect.left); }); }},
      {"input boxes", ut::kShownInputBoxesBound, ut::ResetInputBoxes,
       [](int i) {
         zelcore::UTF16String value;
         zelui::dialogs::SimpleInputBox(nullptr, Text16(i), u"", value, false, nullptr, false, 0, 0, 0, 0);
       },
       [] { return TagsOf(ut::ShownInputBoxes(), [](const auto& box) { return Tag(box.title); }); }},
      {"file dialogs", ut::kFileDialogRunsBound, ut::ResetFileDialogs,
       [](int i) { zelui::dialogs::OS_FileOpenDialog(nullptr, {}, i, 0).RunModal(); },
       [] { return TagsOf(ut::FileDialogRuns(), [](const auto& run) { return run.defaultFilter; }); }},
      {"command chain", at::kChainedCommandsBound, at::ResetChainedCommands,
       [](int i) { arx::uisupport::CommandHandlerBase::CallCommandChain(i); },
       [] { return TagsOf(at::ChainedCommands(), [](const auto& command) { return command.id; }); }},
      {"framework alerts", at::kShownAlertsBound, at::ResetAlerts,
       [](int i) { arx::uisupport::Alert::Show(0, 0, Text16(i), u"", nullptr); },
       [] { return TagsOf(at::ShownAlerts(), [](const auto& alert) { return Tag(alert.message); }); }},
      {"platform alerts", ot::kShownAlertsBound, ot::ResetAlerts,
       [](int i) { os::Alert::AlertWithMessageText(std::to_string(i), "", "", "", "")->RunModal(); },
       [] { return TagsOf(ot::ShownAlerts(), [](const auto& alert) { return Tag(alert.message); }); }},
      {"status item menus", ot::kPoppedUpMenusBound, ot::ResetStatusBar,
       [](int i) {
         os::MenuItem item;
         item.title = std::to_string(i);
         os::Menu menu;
         menu.AddItem(item);
         os::StatusItem(os::kVariableStatusItemLength).PopUpStatusItemMenu(&menu);
       },
       [] { return TagsOf(ot::PoppedUpMenus(), [](const auto& lines) { return Tag(lines.at(0)); }); }},
      {"opened URLs", ot::kOpenedURLsBound, ot::ResetOpenedURLs,
       [](int i) {
         const os::CFString text(u"http://host/" + Text16(i));
         os::CFURLRef url = os::CFURLCreateWithString(nullptr, &text, nullptr);
         os::LSOpenCFURLRef(url, nullptr);
         os::CFRelease(url);
       },
       [] { return TagsOf(ot::OpenedURLs(), [](const std::string& url) { return Tag(url, "host/"); }); }},
  };
}

std::vector<int> Range(int from, int to) {
  std::vector<int> tags;
  for (int i = from; i < to; ++i) tags.push_back(i);
  return tags;
}

}  // namespace

// Each log, fed twice its bound and more through the stand-in's own path, keeps exactly its
// newest entries in order; below the bound it is exact.
TEST(StandInLogs, EachKeepsItsNewestEntriesUpToItsBound) {
  const int platformObjects = os::testing::LiveCFObjects();
  for (const LogCase& log : LogCases()) {
    SCOPED_TRACE(log.name);
    const auto add = [&log](int from, int to) {
      std::optional<QuietStandardError> quiet;
      if (log.writesStandardError) quiet.emplace();
      for (int i = from; i < to; ++i) log.add(i);
    };
    log.reset();
    const std::vector<int> before = log.tags();  // the drawing log is never emptied
    add(0, 3);
    std::vector<int> expected = before;
    for (int i : Range(0, 3)) expected.push_back(i);
    if (expected.size() > log.bound) expected.erase(expected.begin(), expected.end() - static_cast<std::ptrdiff_t>(log.bound));
    EXPECT_EQ(log.tags(), expected) << "below the bound";

    const int total = static_cast<int>(log.bound) * 2 + 7;
    add(3, total);
    EXPECT_EQ(log.tags(), Range(total - static_cast<int>(log.bound), total)) << "at the bound";
    log.reset();
  }
  EXPECT_EQ(os::testing::LiveCFObjects(), platformObjects) << "the URLs made were released";
}

// The console panel keeps its newest output up to its bound, never starting mid-character.
TEST(StandInLogs, TheConsoleOutputKeepsItsNewestTextFromAWholeCharacter) {
  const zelworkspace::TabPanelP panel(new zelworkspace::ConsolePanel());
  auto* console = static_cast<zelworkspace::ConsolePanel*>(panel.get());
  console->PostBuffer("first\n");
  console->PostBuffer("second\n");
  EXPECT_EQ(console->Output(), "first\nsecond\n");

  const std::size_t bound = zelworkspace::ConsolePanel::kOutputBound;
  // Three-byte characters laid so that the bound falls inside one.
  const std::string euro = "\xE2\x82\xAC";
  std::string text;
  while (text.size() < bound + 1) text += euro;
  console->PostBuffer(text);
  console->PostBuffer("end");
  const std::string& output = console->Output();
  EXPECT_LE(output.size(), bound);
  EXPECT_GE(output.size(), bound - 2);
  EXPECT_EQ(output.compare(0, 3, euro), 0) << "the output starts on a whole character";
  EXPECT_EQ(output.compare(output.size() - 6, 6, euro + "end"), 0);
}

// The status bar holds no item of its own: one its maker lets go leaves it, so items made again
// and again do not pile up.
TEST(StandInLogs, TheStatusBarListsOnlyTheItemsSomeoneHolds) {
  os::testing::ResetStatusBar();
  os::StatusBar& bar = os::StatusBar::SystemStatusBar();
  const auto kept = bar.StatusItemWithLength(10);
  for (int i = 0; i < 1000; ++i) bar.StatusItemWithLength(i);
  auto later = bar.StatusItemWithLength(20);
  ASSERT_EQ(bar.Items().size(), 2u);
  EXPECT_EQ(bar.Items()[0], kept);
  EXPECT_EQ(bar.Items()[1], later);
  later.reset();
  ASSERT_EQ(bar.Items().size(), 1u);
  EXPECT_EQ(bar.Items()[0]->Length(), 10);
  os::testing::ResetStatusBar();
}

// Measuring a node as the binding does (a 1 by 1 surface and a context made for the one call), a
// million times over: the drawing log stays at its bound, nothing made for a call stays alive, and
// the heap stays where it was once the log was full (before, each call kept a log line for good).
TEST(StandInLogs, MeasuringANodeAMillionTimesCostsNoLastingMemory) {
  using limner::DrawingKind;
  namespace ut = zelui::testing;
  limner::SupplierInterface supplier;
  const zelui::ui::UI_NodeP node(new zelui::ui::UI_Node());
  ut::SetRecommendedSize(*node, {30, 12});
  const auto measure = [&] {
    const limner::SurfaceP surface = supplier.CreateOffscreenSurface(1, 1, true);
    limner::Limner context(&supplier, surface.get());
    return node->UI_GetRecommendedSize(context);
  };
  const int surfaces = ut::LiveDrawingObjects(DrawingKind::kSurface);
  const int contexts = ut::LiveDrawingObjects(DrawingKind::kContext);
  for (std::size_t i = 0; i < ut::kDrawingLogBound; ++i) measure();
  const std::size_t heapWithFullLog = HeapBytes();

  constexpr int kCalls = 1000000;
  int wrong = 0;
  for (int i = 0; i < kCalls; ++i) {
    const zelui::ui::SizeF size = measure();
    wrong += size.width != 30 || size.height != 12;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(ut::DrawingLog().size(), ut::kDrawingLogBound);
  EXPECT_NE(ut::DrawingLog().back().find("CreateOffscreenSurface 1 1 true"), std::string::npos);
  EXPECT_EQ(ut::LiveDrawingObjects(DrawingKind::kSurface), surfaces);
  EXPECT_EQ(ut::LiveDrawingObjects(DrawingKind::kContext), contexts);
  // A log line per call would be tens of megabytes; the slack is for the allocator's own counts.
  EXPECT_LT(HeapBytes(), heapWithFullLog + 256 * 1024);
}
