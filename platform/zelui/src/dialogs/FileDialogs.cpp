// The file dialogs, answered from the queue tests fill.
#include "zelui/dialogs/FileDialogs.h"

#include <utility>

#include "zelcore/RecordAndAnswer.h"
#include "zelui/dialogs/FileDialogTesting.h"

namespace zelui {

namespace {

// A function-local static, so the dialogs and the testing helpers below share one recorder that is
// built on the first call, whatever the order of static initialisation.
zelcore::testing::BoundedRecordAndAnswer<testing::FileDialogRun, testing::FileDialogAnswer>& FileDialogAnswers() {
  static zelcore::testing::BoundedRecordAndAnswer<testing::FileDialogRun, testing::FileDialogAnswer> answers(
      testing::FileDialogAnswer::Cancelled(), testing::kFileDialogRunsBound);
  return answers;
}

}  // namespace

namespace dialogs {

// The filters and proposed name are taken by value and moved into the members, so callers that
// pass temporaries are not copied twice.
OS_FileDialogBase::OS_FileDialogBase(FileDialogKind kind, ui::OS_Window* parent, FileDialogFilterList filters,
                                     int defaultFilter, zelcore::UTF16String proposedName, int flags)
    : mKind(kind),
      mParent(parent),
      mFilters(std::move(filters)),
      mDefaultFilter(defaultFilter),
      mProposedName(std::move(proposedName)),
      mFlags(flags) {}

OS_FileDialogBase::~OS_FileDialogBase() = default;

// Each dialog object asks only once. A second call returns the stored mResult without recording a
// new run or calling TakeChoice again.
int OS_FileDialogBase::RunModal() {
  if (mRan) return mResult;
  mRan = true;

  testing::FileDialogRun run;
  run.kind = mKind;
  run.title = mTitle;
  run.startFolder = mStartDirectory.FullPath();
  run.filters = mFilters;
  run.defaultFilter = mDefaultFilter;
  run.flags = mFlags;
  run.proposedName = mProposedName;
  run.parent = mParent;
  testing::FileDialogAnswer answer = FileDialogAnswers().Ask(run);

  // Only what a user could choose: one item, unless an open dialog allows several.
  const bool several = mKind == FileDialogKind::kOpen && (mFlags & kFileDialog_AllowMultipleSelection) != 0;
  // For example, a save-as dialog answered with three paths keeps only the first, and an open
  // dialog without kFileDialog_AllowMultipleSelection does the same.
  if (!several && answer.paths.size() > 1) answer.paths.resize(1);
  mResult = answer.result;
  // A Chosen answer with no paths is turned into Cancelled. Because of this, TakeChoice always
  // gets at least one path, which the save-as and folder versions rely on when they read
  // paths.front().
  if (mResult == kFileDialog_Chosen && answer.paths.empty()) mResult = kFileDialog_Cancelled;
  if (mResult == kFileDialog_Chosen) TakeChoice(answer.paths);

  // The logged run gets the final result and the trimmed paths, so tests see what RunModal
  // returned rather than the raw queued answer.
  testing::FileDialogRun& asked = FileDialogAnswers().Last();
  asked.result = mResult;
  if (mResult == kFileDialog_Chosen) asked.chosen = answer.paths;
  return mResult;
}

OS_FileOpenDialog::OS_FileOpenDialog(ui::OS_Window* parent, const FileDialogFilterList& filters, int defaultFilter,
                                     int flags)
    : OS_FileDialogBase(FileDialogKind::kOpen, parent, filters, defaultFilter, {}, flags) {}

// Every path is appended to mFiles. Nothing clears it here, and that holds because RunModal calls
// this at most once per object.
void OS_FileOpenDialog::TakeChoice(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) mFiles.emplace_back(path);
}

OS_FileSaveAsDialog::OS_FileSaveAsDialog(ui::OS_Window* parent, const FileDialogFilterList& filters,
                                         int defaultFilter, const zelcore::UTF16String& proposedName, int flags)
    : OS_FileDialogBase(FileDialogKind::kSaveAs, parent, filters, defaultFilter, proposedName, flags) {}

void OS_FileSaveAsDialog::TakeChoice(const std::vector<std::string>& paths) { mFile = zelcore::File(paths.front()); }

// A folder chooser has no filters, so it passes an empty list, default filter 0 and an empty
// proposed name.
OS_FolderChooserDialog::OS_FolderChooserDialog(ui::OS_Window* parent, int flags)
    : OS_FileDialogBase(FileDialogKind::kChooseFolder, parent, {}, 0, {}, flags) {}

void OS_FolderChooserDialog::TakeChoice(const std::vector<std::string>& paths) { mFolder = zelcore::Dir(paths.front()); }

}  // namespace dialogs

namespace testing {

// Each of these three helpers works on the same recorder that RunModal asks, so answers queued
// here are the ones the dialogs receive.
void QueueFileDialogAnswer(FileDialogAnswer answer) { FileDialogAnswers().Queue(std::move(answer)); }
const zelcore::testing::BoundedLog<FileDialogRun>& FileDialogRuns() { return FileDialogAnswers().Requests(); }
void ResetFileDialogs() { FileDialogAnswers().Reset(); }

}  // namespace testing

}  // namespace zelui
