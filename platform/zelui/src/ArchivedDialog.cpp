/*
 * Stands in for resource-built modal dialogs without showing any window. The constructor reads an
 * "xml" resource, and a parse handler turns each control element into a button, popup or plain
 * control with its rect. RunModal describes the dialog and its controls in a DialogRecord and
 * hands it to a shared, bounded record-and-answer store. It then applies the popup choices from
 * the answer it gets back and decides OK or cancel. The testing functions at the end queue
 * answers, read the logged records and reset the same store that RunModal uses.
 */
#include "zelui/ArchivedDialog.h"

#include <sstream>

#include "zelcore/RecordAndAnswer.h"
#include "zelcore/xml/DocParserFactory.h"
#include "zelui/resources/Resources.h"
#include "zelui/testing.h"

namespace zelui {

namespace {

// A dialog the user closes without choosing is cancelled (the default answer is not OK).
zelcore::testing::BoundedRecordAndAnswer<testing::DialogRecord, testing::DialogAnswer>& Dialogs() {
  // Function-local static, so the store is built on first use and shared by every dialog and every
  // testing hook; its log is bounded by kModalDialogsBound.
  static zelcore::testing::BoundedRecordAndAnswer<testing::DialogRecord, testing::DialogAnswer> dialogs(
      testing::DialogAnswer(), testing::kModalDialogsBound);
  return dialogs;
}

// A missing attribute gives an empty string, so a control with no class becomes a plain UI_Control
// and one with no rect parses from empty text.
zelcore::UTF16String Attribute(const zelcore::xml::AttributeMap& attributes, const char16_t* name) {
  const auto it = attributes.find(name);
  return it == attributes.end() ? zelcore::UTF16String() : it->second;
}

// "left top width height"; missing numbers are 0.
ui::RectF ParseRect(const zelcore::UTF16String& text) {
  // The stream reads UTF-8, so "10 20 300 40" gives left 10, top 20, width 300 and height 40.
  std::istringstream in(zelcore::UTF16to8(text));
  ui::RectF rect;
  in >> rect.left >> rect.top >> rect.width >> rect.height;
  return rect;
}

// Makes the controls listed by the dialog resource.
class DialogResourceHandler : public zelcore::xml::AbstractParseHandler {
 public:
  explicit DialogResourceHandler(std::vector<std::unique_ptr<ui::UI_Control>>* controls) : mControls(controls) {}

  void StartElement(const zelcore::UTF16String& name, const zelcore::xml::AttributeMap& attributes) override {
    // Every element other than control, the document's root included, is passed over.
    if (name != u"control") return;
    const zelcore::UTF16String controlName = Attribute(attributes, u"name");
    const zelcore::UTF16String controlClass = Attribute(attributes, u"class");
    std::unique_ptr<ui::UI_Control> control;
    // Any class other than button or popup, a missing one included, yields a plain UI_Control.
    if (controlClass == u"button")
      control = std::make_unique<ui::UI_Button>(controlName);
    else if (controlClass == u"popup")
      control = std::make_unique<ui::UI_Popup>(controlName);
    else
      control = std::make_unique<ui::UI_Control>(controlName);
    control->UI_SetLocalRectF(ParseRect(Attribute(attributes, u"rect")));
    // Controls are kept in document order, which is the order RunModal records them and
    // FindControlByName searches them.
    mControls->push_back(std::move(control));
  }

 private:
  std::vector<std::unique_ptr<ui::UI_Control>>* mControls;
};

}  // namespace

namespace ui {

// The text is taken only if it equals one of the items, so unknown text leaves the value as it
// was; the notify flag is not used here.
void UI_Popup::SetValueString(const zelcore::UTF16String& text, bool) {
  for (const zelcore::UTF16String& item : mItems)
    if (item == text) mValue = text;
}

UI_ArchivedDialog::UI_ArchivedDialog(const zelcore::UTF16String& resourceName,
                                     const resources::ResourceManager& resources, zelworkspace::DrawSupplier* supplier,
                                     const zelcore::UTF16String& title, OS_Window* parent)
    : mResourceName(resourceName), mSupplier(supplier), mTitle(title), mParent(parent) {
  std::string bytes;
  if (!resources.Read(resourceName, u"xml", bytes)) return;
  // Controls are gathered into a local vector first, so if the parse fails mControls keeps none of
  // them, even those built before the failure.
  std::vector<std::unique_ptr<UI_Control>> controls;
  auto parser = zelcore::xml::GetParser(std::make_unique<DialogResourceHandler>(&controls));
  // A resource that does not parse describes no dialog.
  if (parser && parser->ParseBuffer(bytes) == zelcore::xml::kParseSucceeded) mControls = std::move(controls);
}

UI_ArchivedDialog::~UI_ArchivedDialog() = default;

// Linear search in document order: with duplicate names the first control wins, and an unknown
// name gives null.
UI_Control* UI_ArchivedDialog::FindControlByName(const zelcore::UTF16String& name) const {
  for (const auto& control : mControls)
    if (control->GetName() == name) return control.get();
  return nullptr;
}

ModalResult UI_ArchivedDialog::RunModal() {
  testing::DialogRecord record;
  record.resourceName = mResourceName;
  record.title = mTitle;
  record.supplier = mSupplier;
  record.parent = mParent;
  // The button names are recorded only when those buttons are set, so a test can tell a dialog
  // with no OK button apart.
  if (mOKButton) record.okButton = mOKButton->GetName();
  if (mCancelButton) record.cancelButton = mCancelButton->GetName();
  for (const auto& control : mControls) {
    // Rects are keyed by name, so a later control with the same name overwrites an earlier one's
    // entry.
    record.rects[control->GetName()] = control->UI_GetLocalRectF(false);
    if (const auto* popup = dynamic_cast<const UI_Popup*>(control.get())) {
      record.popupItems[popup->GetName()] = popup->GetItems();
      record.popupValues[popup->GetName()] = popup->GetValueString();
    }
  }

  // The record goes into the log, and the answer that comes back is one queued by
  // QueueDialogAnswer, or the default answer when none is queued.
  const testing::DialogAnswer answer = Dialogs().Ask(std::move(record));
  // A choice is applied only when its name finds a popup; names that match nothing or match
  // another kind of control are skipped, and text that is not among the popup's items changes
  // nothing.
  for (const auto& [name, text] : answer.choices)
    if (auto* popup = dynamic_cast<UI_Popup*>(FindControlByName(name))) popup->SetValueString(text, true);
  // Without an OK button the dialog can only be cancelled.
  const ModalResult result = answer.ok && mOKButton ? kModalOK : kModalCancel;
  // The outcome is written into the record Ask just logged, so tests can read it next to the
  // request.
  Dialogs().Last().result = result;
  return result;
}

}  // namespace ui

namespace testing {

void QueueDialogAnswer(DialogAnswer answer) { Dialogs().Queue(std::move(answer)); }
const zelcore::testing::BoundedLog<DialogRecord>& ModalDialogs() { return Dialogs().Requests(); }
void ResetDialogs() { Dialogs().Reset(); }

}  // namespace testing

}  // namespace zelui
