/*
 * Alerts show no window here: each Show records its type, icon, texts in UTF-8 and parent in one
 * shared record-and-answer object and returns the next queued answer, or Alert::kCancelled once
 * none is left. The note, stop and caution variants call Show with an OK type and their icon and
 * drop the answer. The testing functions queue answers, read the recorded alerts (the newest
 * kShownAlertsBound) and reset the object.
 */
#include "arx/uisupport/Alert.h"

#include "arx/testing.h"
#include "zelcore/RecordAndAnswer.h"
#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/OS_Window.h"

namespace arx::uisupport {

namespace {

zelcore::testing::BoundedRecordAndAnswer<testing::ShownAlert, int>& Alerts() {
  // A function-local static, built on first use and shared by Show and the testing functions
  // below.
  static zelcore::testing::BoundedRecordAndAnswer<testing::ShownAlert, int> alerts(Alert::kCancelled,
                                                                                  testing::kShownAlertsBound);
  return alerts;
}

}  // namespace

int Alert::Show(int alertType, int alertIcon, const zelcore::UTF16String& message,
                const zelcore::UTF16String& detail, zelui::ui::OS_Window* parent) {
  // The parent is held while the alert is up.
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(parent);
  // The texts are converted so tests compare UTF-8 strings; the hold on the parent ends when Show
  // returns.
  return Alerts().Ask({alertType, alertIcon, zelcore::UTF16to8(message), zelcore::UTF16to8(detail), parent});
}

void Alert::ShowNote(const zelcore::UTF16String& message, const zelcore::UTF16String& detail,
                     zelui::ui::OS_Window* parent) {
  Show(kTypeOk, kIconNote, message, detail, parent);
}

void Alert::ShowStop(const zelcore::UTF16String& message, const zelcore::UTF16String& detail,
                     zelui::ui::OS_Window* parent) {
  Show(kTypeOk, kIconStop, message, detail, parent);
}

void Alert::ShowCaution(const zelcore::UTF16String& message, const zelcore::UTF16String& detail,
                        zelui::ui::OS_Window* parent) {
  Show(kTypeOk, kIconCaution, message, detail, parent);
}

}  // namespace arx::uisupport

namespace arx::testing {

void QueueAlertAnswer(int answer) { uisupport::Alerts().Queue(answer); }
const zelcore::testing::BoundedLog<ShownAlert>& ShownAlerts() { return uisupport::Alerts().Requests(); }
void ResetAlerts() { uisupport::Alerts().Reset(); }

}  // namespace arx::testing
