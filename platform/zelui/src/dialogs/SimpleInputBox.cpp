/*
 * Stands in for a modal text prompt without showing one. SimpleInputBox copies every argument into
 * a ShownInputBox, asks the shared InputBoxes recorder for the answer, and writes that answer's
 * accepted flag back onto the recorded entry. The caller's value is replaced only when the answer
 * is accepted. The testing functions at the end queue answers, read and reset that same recorder.
 */
#include "zelui/dialogs/SimpleInputBox.h"

#include "zelcore/RecordAndAnswer.h"
#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/PopupTesting.h"
#include "zelui/ui/UI_Node.h"

namespace zelui::dialogs {

namespace {

zelcore::testing::BoundedRecordAndAnswer<testing::ShownInputBox, testing::InputBoxAnswer>& InputBoxes() {
  static zelcore::testing::BoundedRecordAndAnswer<testing::ShownInputBox, testing::InputBoxAnswer> boxes(
      testing::InputBoxAnswer(), testing::kShownInputBoxesBound);
  return boxes;
}

}  // namespace

bool SimpleInputBox(limner::SupplierInterface* supplier, const zelcore::UTF16String& title,
                    const zelcore::UTF16String& prompt, zelcore::UTF16String& value, bool firstOption,
                    ui::UI_Node* parent, bool secondOption, float firstNumber, float secondNumber, int firstButton,
                    int secondButton) {
  // Kept in a local so whatever HoldDuringDispatch holds on the parent lasts until the function
  // returns.
  const ui::UI_NodeP hold = ui::HoldDuringDispatch(parent);
  testing::ShownInputBox shown;
  shown.supplier = supplier;
  shown.title = title;
  shown.prompt = prompt;
  // The incoming text is captured before value can be overwritten, so the record keeps what the
  // box started with.
  shown.initialValue = value;
  shown.firstOption = firstOption;
  shown.parent = parent;
  shown.secondOption = secondOption;
  shown.firstNumber = firstNumber;
  shown.secondNumber = secondNumber;
  shown.firstButton = firstButton;
  shown.secondButton = secondButton;
  // shown is moved into Ask, so every field must be filled before this line.
  testing::InputBoxAnswer answer = InputBoxes().Ask(std::move(shown));
  // Last() is read only after Ask, so the flag is written onto the entry recorded for this call.
  InputBoxes().Last().accepted = answer.accepted;
  // A declined answer leaves value untouched. For example, {accepted = false, text = "x"} returns
  // false and the caller keeps its old text.
  if (answer.accepted) value = std::move(answer.text);
  return answer.accepted;
}

}  // namespace zelui::dialogs

namespace zelui::testing {

// These helpers live in zelui::testing but reach InputBoxes in the anonymous namespace of dialogs,
// which is visible anywhere in this translation unit.
void QueueInputBoxAnswer(InputBoxAnswer answer) { dialogs::InputBoxes().Queue(std::move(answer)); }
const zelcore::testing::BoundedLog<ShownInputBox>& ShownInputBoxes() { return dialogs::InputBoxes().Requests(); }

void ResetInputBoxes() { dialogs::InputBoxes().Reset(); }

}  // namespace zelui::testing
