// The stand-ins' logs that only tests read stay bounded: each keeps its newest entries up to its
// bound, exact and in order below it, so that a call repeated without end costs no lasting memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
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
#include "ulmlib/UlmLib.h"
#include "ulmlib/testing.h"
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

namespace {

// A text, the limit it is cut to, and what is kept of it.
template <typename Text>
struct CutRow {
  const char* name;
  Text text;
  std::size_t limit;
  Text kept;
};

template <typename Text>
void ExpectCuts(const std::vector<CutRow<Text>>& rows) {
  for (const CutRow<Text>& row : rows) {
    EXPECT_EQ(zelcore::testing::CutLogText(row.text, row.limit), row.kept) << row.name;
    EXPECT_LE(row.kept.size() * sizeof(typename Text::value_type), row.limit) << row.name;
  }
}

}  // namespace

// A long text keeps its beginning, cut before a character (UTF-8) or between code points (UTF-16,
// never inside a surrogate pair), then the mark with its whole size in bytes, all within the limit.
TEST(BoundedLog, LongTextsAreCutWholeCharactersFirstThenTheMark) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  std::string euros;
  for (int i = 0; i < 100; ++i) euros += euro;
  const std::string mark300 = "... (cut; 300 bytes in all)";  // 27 bytes
  ExpectCuts<std::string>({
      {"at the limit", std::string(40, 'a'), 40, std::string(40, 'a')},
      {"ASCII", std::string(300, 'a'), 40, std::string(13, 'a') + mark300},
      {"the limit one byte into a character", euros, 40, euros.substr(0, 12) + mark300},
      {"the limit after a character", euros, 39, euros.substr(0, 12) + mark300},
      {"bytes that are not UTF-8, cut at most three back", std::string(300, '\x80'), 40,
       std::string(10, '\x80') + mark300},
  });

  std::u16string pairs;
  for (int i = 0; i < 100; ++i) pairs += u"\U0001F600";  // a surrogate pair each
  const std::u16string mark400 = u"... (cut; 400 bytes in all)";  // 27 units
  ExpectCuts<std::u16string>({
      {"at the limit", pairs.substr(0, 20), 40, pairs.substr(0, 20)},
      {"the cut between two pairs", pairs, 62, pairs.substr(0, 4) + mark400},
      {"the cut inside a pair", pairs, 64, pairs.substr(0, 4) + mark400},
  });
}

namespace {

struct TextRecord {
  std::string text;
  std::vector<std::string> items;
  std::map<std::u16string, std::u16string> named;
  int number = 0;
};
auto LogTexts(TextRecord& r) { return std::tie(r.text, r.items, r.named); }

}  // namespace

// A log drops its oldest entries to stay within its bytes, counting what each entry's texts and
// lists hold once they are cut; the newest entry is kept whatever its size.
TEST(BoundedLog, KeepsItsNewestEntriesWithinItsBytes) {
  BoundedLog<std::string> log(100, 1000, 300);
  for (int i = 0; i < 5; ++i) log.push_back(std::to_string(i) + std::string(250, 'x'));
  EXPECT_EQ(log.size(), 3u) << "three entries of 250 bytes and more fit in 1000";
  EXPECT_EQ(log.front().substr(0, 1), "2");
  EXPECT_LE(log.Bytes(), log.ByteBound());
  log.push_back(std::string(1 << 20, 'y'));
  ASSERT_EQ(log.size(), 3u) << "a megabyte cut to 300 bytes takes the place of one entry";
  EXPECT_EQ(log.front().substr(0, 1), "3");
  EXPECT_EQ(log.back().size(), 300u) << "cut to the log's text bound";
  EXPECT_EQ(log.back().substr(300 - 31), "... (cut; 1048576 bytes in all)");

  BoundedLog<std::string> big(2, 1000, 2000);
  big.push_back(std::string(1500, 'a'));
  big.push_back("b");
  EXPECT_EQ(big.size(), 1u) << "the entry over the bytes went for the next";
  big.clear();
  EXPECT_EQ(big.Bytes(), 0u);

  BoundedLog<TextRecord> records(10, 100000, 100);
  TextRecord record;
  record.text = std::string(500, 't');
  record.items = {std::string(500, 'i'), "short"};
  record.named[std::u16string(500, u'k')] = std::u16string(500, u'v');
  record.number = 7;
  records.push_back(record);
  const TextRecord& kept = records.back();
  EXPECT_EQ(kept.text.size(), 100u);
  EXPECT_EQ(kept.items[0].size(), 100u);
  EXPECT_EQ(kept.items[1], "short");
  ASSERT_EQ(kept.named.size(), 1u);
  EXPECT_EQ(kept.named.begin()->first.size(), 50u) << "UTF-16: half as many units";
  EXPECT_EQ(kept.named.begin()->second.size(), 50u);
  EXPECT_EQ(kept.number, 7);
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
      {"identity references", ulmlib::testing::kRecordedCallsBound, ulmlib::testing::Reset,
       [](int i) {
         std::int32_t error = 0;
         Ulm_createRefEx(&error, ("host" + std::to_string(i)).c_str());
       },
       [] { return TagsOf(ulmlib::testing::CreatedRefs(), [](const std::string& host) { return Tag(host, "host"); }); }},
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

namespace {

// A log that keeps a text a script or page hands over: emptied, fed one text through the
// stand-in's own path, read back as its texts in UTF-8, with its bytes and byte bound.
struct TextLogCase {
  const char* name;
  std::function<void()> reset;
  std::function<void(const std::string&)> add;
  std::function<std::vector<std::string>()> texts;
  std::function<std::pair<std::size_t, std::size_t>()> bytes;
  bool writesStandardError = false;
};

template <typename Log, typename Text>
std::vector<std::string> TextsOf(const Log& log, Text text) {
  std::vector<std::string> texts;
  for (const auto& entry : log) texts.push_back(text(entry));
  return texts;
}

template <typename Log>
std::pair<std::size_t, std::size_t> BytesOf(const Log& log) {
  return {log.Bytes(), log.ByteBound()};
}

std::vector<TextLogCase> TextLogCases() {
  namespace zt = zelcore::testing;
  namespace ut = zelui::testing;
  namespace at = arx::testing;
  namespace ot = os::testing;
  const auto same = [](const std::string& text) { return text; };
  const auto utf8 = [](const zelcore::UTF16String& text) { return zelcore::UTF16to8(text); };
  return {
      {"trace log", zt::ResetTrace, [](const std::string& text) { zelcore::trace::Write(text); },
       [=] { return TextsOf(zt::TraceLog(), same); }, [] { return BytesOf(zt::TraceLog()); }, true},
      {"assertion dialogs", zt::ResetAssertions,
       [](const std::string& text) {
         bool siteOff = false;
         zelcore::BreakAfterAssertDialog(siteOff, "condition", text.c_str(), "file", 1, "function");
       },
       [] { return TextsOf(zt::Assertions(), [](const auto& record) { return record.message; }); },
       [] { return BytesOf(zt::Assertions()); }, true},
      {"revealed files", ut::ResetRevealedFiles,
       [](const std::string& text) { zelui::FileUtils::RevealFile(zelcore::File("/" + text)); },
       [] { return TextsOf(ut::RevealedFiles(), [](const auto& file) { return file.path.substr(1); }); },
       [] { return BytesOf(ut::RevealedFiles()); }},
      {"custom data types", ut::ResetDataTransfer,
       [](const std::string& text) { zelui::datatransfer::RegisterCustomDataType(zelcore::UTF8to16(text)); },
       [=] { return TextsOf(ut::CustomDataTypes(), utf8); }, [] { return BytesOf(ut::CustomDataTypes()); }},
      {"input boxes", ut::ResetInputBoxes,
       [](const std::string& text) {
         zelcore::UTF16String value;
         zelui::dialogs::SimpleInputBox(nullptr, zelcore::UTF8to16(text), u"", value, false, nullptr, false, 0, 0, 0, 0);
       },
       [] { return TextsOf(ut::ShownInputBoxes(), [](const auto& box) { return zelcore::UTF16to8(box.title); }); },
       [] { return BytesOf(ut::ShownInputBoxes()); }},
      {"framework alerts", at::ResetAlerts,
       [](const std::string& text) { arx::uisupport::Alert::Show(0, 0, zelcore::UTF8to16(text), u"", nullptr); },
       [] { return TextsOf(at::ShownAlerts(), [](const auto& alert) { return alert.message; }); },
       [] { return BytesOf(at::ShownAlerts()); }},
      {"platform alerts", ot::ResetAlerts,
       [](const std::string& text) { os::Alert::AlertWithMessageText(text, "", "", "", "")->RunModal(); },
       [] { return TextsOf(ot::ShownAlerts(), [](const auto& alert) { return alert.message; }); },
       [] { return BytesOf(ot::ShownAlerts()); }},
      {"status item menus", ot::ResetStatusBar,
       [](const std::string& text) {
         os::MenuItem item;
         item.title = text;
         os::Menu menu;
         menu.AddItem(item);
         os::StatusItem(os::kVariableStatusItemLength).PopUpStatusItemMenu(&menu);
       },
       [] { return TextsOf(ot::PoppedUpMenus(), [](const auto& lines) { return lines.at(0); }); },
       [] { return BytesOf(ot::PoppedUpMenus()); }},
      {"opened URLs", ot::ResetOpenedURLs,
       [](const std::string& text) {
         const os::CFString url16(zelcore::UTF8to16("http://host/" + text));
         os::CFURLRef url = os::CFURLCreateWithString(nullptr, &url16, nullptr);
         os::LSOpenCFURLRef(url, nullptr);
         os::CFRelease(url);
       },
       [] { return TextsOf(ot::OpenedURLs(), [](const std::string& url) { return url.substr(12); }); },
       [] { return BytesOf(ot::OpenedURLs()); }},
      {"identity references", ulmlib::testing::Reset,
       [](const std::string& text) {
         std::int32_t error = 0;
         Ulm_createRefEx(&error, text.c_str());
       },
       [=] { return TextsOf(ulmlib::testing::CreatedRefs(), same); }, nullptr},
  };
}

}  // namespace

// Each log that keeps what a script or page hands over, fed texts of 20 KB through the stand-in's
// own path: every text is kept cut, its tag first and the mark last, the newest is kept, and the
// log holds no more bytes than its bound.
TEST(StandInLogs, EachCutsLongTextsAndKeepsItsBytes) {
  const std::string filler(20 * 1024, 'x');
  for (const TextLogCase& log : TextLogCases()) {
    SCOPED_TRACE(log.name);
    log.reset();
    constexpr int kTexts = 400;
    {
      std::optional<QuietStandardError> quiet;
      if (log.writesStandardError) quiet.emplace();
      for (int i = 0; i < kTexts; ++i) log.add("tag" + std::to_string(i) + ":" + filler);
    }
    const std::vector<std::string> texts = log.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("tag" + std::to_string(kTexts - 1) + ":", 0), 0u) << "the newest is kept";
    for (const std::string& text : texts) {
      EXPECT_LT(text.size(), std::size_t(16 * 1024) + 1) << text.substr(0, 20);
      EXPECT_EQ(text.rfind("tag", 0), 0u) << text.substr(0, 20);
      EXPECT_NE(text.find(" bytes in all)", text.size() - 14), std::string::npos) << text.substr(text.size() - 40);
    }
    if (log.bytes) {
      const auto [bytes, bound] = log.bytes();
      EXPECT_LE(bytes, bound);
    }
    log.reset();
  }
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
