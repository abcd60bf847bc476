/*
 * Alerts are built with up to three button titles and, when run, are recorded rather than shown.
 * RunModal logs the message, the informative text and the default title in a bounded record. It
 * returns the next answer a test queued, or kAlertAlternateReturn when none is queued.
 */
#include "os/Alert.h"

#include "os/testing.h"
#include "zelcore/RecordAndAnswer.h"

namespace os {

namespace {

// An alert closed without choosing answers as its alternate, cancelling button does.
zelcore::testing::BoundedRecordAndAnswer<testing::ShownAlert, int>& Alerts() {
  static zelcore::testing::BoundedRecordAndAnswer<testing::ShownAlert, int> alerts(kAlertAlternateReturn,
                                                                                  testing::kShownAlertsBound);
  return alerts;
}

}  // namespace

std::unique_ptr<Alert> Alert::AlertWithMessageText(const std::string& message, const std::string& defaultButton,
                                                   const std::string& alternateButton,
                                                   const std::string& otherButton,
                                                   const std::string& informativeText) {
  auto alert = std::make_unique<Alert>();
  alert->mMessage = message;
  alert->mInformative = informativeText;
  // An empty default title becomes "OK", so a recorded alert always names a default button.
  alert->mButtons[0] = defaultButton.empty() ? "OK" : defaultButton;
  alert->mButtons[1] = alternateButton;
  alert->mButtons[2] = otherButton;
  return alert;
}

// Only the first button's title is recorded; the alternate and other titles never reach
// ShownAlert.
int Alert::RunModal() { return Alerts().Ask({mMessage, mInformative, mButtons[0]}); }

namespace testing {

const zelcore::testing::BoundedLog<ShownAlert>& ShownAlerts() { return Alerts().Requests(); }
void QueueAlertAnswer(int answer) { Alerts().Queue(answer); }
void ResetAlerts() { Alerts().Reset(); }

}  // namespace testing

}  // namespace os
