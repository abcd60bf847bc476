// The modal run of a dialog, answered from the queue tests fill.
#include <cstddef>
#include <vector>

#include "os/testing.h"
#include "zelcore/RecordAndAnswer.h"
#include "zelui/controls/Controls.h"
#include "zelui/ui/ControlsTesting.h"
#include "zelui/NodeManager.h"
#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/OS_Window.h"

namespace zelui {

namespace {

zelcore::testing::BoundedRecordAndAnswer<testing::ModalRunRecord, testing::ModalAnswer>& ModalRunAnswers() {
  static zelcore::testing::BoundedRecordAndAnswer<testing::ModalRunRecord, testing::ModalAnswer> answers(
      testing::ModalAnswer::Cancel(), testing::kModalRunsBound);
  return answers;
}

}  // namespace

namespace ui {

// The order matters here. The dialog is pushed as modal and shown before it asks, and hidden and
// popped in reverse order after. A call made while it is already running returns at once.
void UI_Dialog::RunModal() {
  if (mRunningModal) return;
  const UI_NodeP hold = HoldDuringDispatch(this);
  mRunningModal = true;
  mClosed = false;
  UI_NodeManager::Get()->PushModalWindow(this);
  UI_Show(true);

  testing::ModalRunRecord record;
  record.title = GetTitle();
  record.parent = GetParentWindow();
  record.okButton = mOkButton.get();
  record.cancelButton = mCancelButton.get();
  record.initialFocus = mInitialFocus.get();
  // The dialog was pushed just above, so this depth counts the dialog itself.
  record.modalDepth = UI_NodeManager::Get()->GetModalWindows().size();
  // A timer may run further dialogs while this one waits: their runs are recorded after this one.
  const std::size_t recordNumber = ModalRunAnswers().NextNumber();
  const testing::ModalAnswer answer = ModalRunAnswers().Ask(record);
  switch (answer.kind) {
    case testing::ModalAnswer::kOk:
      DefaultCloseOk();
      break;
    case testing::ModalAnswer::kCancel:
      DefaultCloseCancel();
      break;
    // Advancing the clock may fire timers that close this dialog or run other dialogs. It closes
    // nothing by itself.
    case testing::ModalAnswer::kAdvanceClock:
      os::testing::AdvanceRunLoopClock(answer.seconds);
      break;
  }
  // Any run not closed by its answer ends as cancelled, so mResponse is always set when it is
  // recorded.
  if (!mClosed) DefaultCloseCancel();
  // Found by the number taken before Ask, because dialogs run during the wait are recorded after
  // this one. The response is stored only when At finds the record.
  if (testing::ModalRunRecord* asked = ModalRunAnswers().At(recordNumber)) asked->response = mResponse;

  mRunningModal = false;
  UI_Show(false);
  UI_NodeManager::Get()->PopModalWindow(this);
}

}  // namespace ui

namespace testing {

// These helpers use the same recorder that RunModal asks.
void QueueModalAnswer(ModalAnswer answer) { ModalRunAnswers().Queue(answer); }
const zelcore::testing::BoundedLog<ModalRunRecord>& ModalRuns() { return ModalRunAnswers().Requests(); }
void ResetModalRuns() { ModalRunAnswers().Reset(); }

}  // namespace testing

}  // namespace zelui
