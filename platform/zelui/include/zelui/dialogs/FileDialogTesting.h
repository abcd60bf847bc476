#pragma once
// What only tests do with the file dialogs (through zelui/testing.h): choose what the user
// chooses, and read what each dialog showed.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "zelcore/BoundedLog.h"
#include "zelcore/Strings.h"
#include "zelui/dialogs/FileDialogs.h"

namespace zelui::dialogs {

inline auto LogTexts(FileDialogFilterInfo& filter) { return std::tie(filter.description, filter.extension); }

}  // namespace zelui::dialogs

namespace zelui::testing {

// How the user ends the next file dialog: the result (1 chosen, 0 cancelled) and the full paths
// of what was chosen, in order. A dialog gives only what a user could choose: one item unless it
// is an open dialog allowing several, and a result of 1 with nothing chosen is a cancel.
struct FileDialogAnswer {
  int result = dialogs::kFileDialog_Cancelled;
  std::vector<std::string> paths;
  static FileDialogAnswer Chosen(std::vector<std::string> paths) {
    return {dialogs::kFileDialog_Chosen, std::move(paths)};
  }
  static FileDialogAnswer Cancelled() { return {}; }
};
// Answers for the next file dialogs, oldest first; with none left a dialog is cancelled.
void QueueFileDialogAnswer(FileDialogAnswer answer);

// What a file dialog showed when it ran, and how it ended; the newest kFileDialogRunsBound runs
// are kept (more than any test runs between two resets). The parent is for comparison only: it
// may be gone.
struct FileDialogRun {
  dialogs::FileDialogKind kind = dialogs::FileDialogKind::kOpen;
  zelcore::UTF16String title;
  // The start folder's full path; empty when none was set.
  zelcore::UTF16String startFolder;
  dialogs::FileDialogFilterList filters;
  int defaultFilter = 0;
  int flags = 0;
  // The proposed name (save-as only).
  zelcore::UTF16String proposedName;
  const ui::OS_Window* parent = nullptr;
  int result = dialogs::kFileDialog_Cancelled;
  // The full paths the dialog gave back.
  std::vector<std::string> chosen;
};
inline auto LogTexts(FileDialogRun& r) { return std::tie(r.title, r.startFolder, r.filters, r.proposedName, r.chosen); }
constexpr std::size_t kFileDialogRunsBound = 1000;
const zelcore::testing::BoundedLog<FileDialogRun>& FileDialogRuns();
// Forgets the runs and the answers not used.
void ResetFileDialogs();

}  // namespace zelui::testing
