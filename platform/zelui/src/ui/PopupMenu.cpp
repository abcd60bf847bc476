/*
 * Both entry points describe their menu in a ShownMenu and pass it to Show, which adds the
 * platform menu's items and the node, records the request and takes the answer given for it as the
 * chosen command. The answer counts only when an enabled item outside any separator, at any
 * submenu depth, carries it; otherwise the result is 0. That filtered result is then written back
 * onto the recorded request. The testing functions at the end queue answers, read the recorded
 * requests and reset them, all through the one shared MenuChoices instance.
 */
#include "zelui/ui/PopupMenu.h"

#include "os/Menu.h"
#include "zelcore/RecordAndAnswer.h"
#include "zelui/ui/DispatchHold.h"
#include "zelui/ui/PopupTesting.h"
#include "zelui/ui/UI_Node.h"

namespace zelui::ui {

namespace {

zelcore::testing::BoundedRecordAndAnswer<testing::ShownMenu, int>& MenuChoices() {
  // A function-local static, built on the first call and shared by the menu functions and the
  // testing functions below.
  static zelcore::testing::BoundedRecordAndAnswer<testing::ShownMenu, int> choices(0, testing::kShownMenusBound);
  return choices;
}

// Whether an enabled item of the menu, or of a submenu at any depth, carries the id. An item
// that opens a submenu is no choice itself.
bool OffersCommand(const os::Menu& menu, int commandId) {
  for (const os::MenuItem& item : menu.Items()) {
    if (item.separator || !item.enabled) continue;
    if (item.submenu) {
      if (OffersCommand(*item.submenu, commandId)) return true;
    } else if (item.tag == commandId && commandId != 0) {
      return true;
    }
  }
  return false;
}

int Show(testing::ShownMenu shown, const utility::OS_MenuP& menu, UI_Node* node) {
  if (!menu) return 0;
  // Keeps an already counted node alive while the menu is asked, since its own code may run
  // meanwhile.
  const UI_NodeP hold = HoldDuringDispatch(node);
  shown.items = os::DescribeMenu(*menu->GetPlatformMenu());
  shown.node = node;
  const int choice = MenuChoices().Ask(std::move(shown));
  // An answer the menu does not offer turns into 0: with 7 queued and item 7 disabled, the caller
  // gets 0.
  const int result = OffersCommand(*menu->GetPlatformMenu(), choice) ? choice : 0;
  // Last() is the request Ask just recorded, so the log shows what the caller really got.
  MenuChoices().Last().result = result;
  return result;
}

}  // namespace

int UI_DoPopupMenu(const utility::OS_MenuP& menu, UI_Node* node, const RectF& rect, bool flag) {
  testing::ShownMenu shown;
  shown.kind = testing::ShownMenu::kPopup;
  shown.rect = rect;
  shown.flag = flag;
  return Show(std::move(shown), menu, node);
}

int UI_DoContextMenu(const utility::OS_MenuP& menu, UI_Node* node, const PointF& point) {
  testing::ShownMenu shown;
  shown.kind = testing::ShownMenu::kContext;
  shown.point = point;
  return Show(std::move(shown), menu, node);
}

}  // namespace zelui::ui

namespace zelui::testing {

void QueueMenuChoice(int commandId) { ui::MenuChoices().Queue(commandId); }
const zelcore::testing::BoundedLog<ShownMenu>& ShownMenus() { return ui::MenuChoices().Requests(); }
void ResetMenus() { ui::MenuChoices().Reset(); }

}  // namespace zelui::testing
