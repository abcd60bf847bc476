// Windows and dialogs: window levels by key, the panel window class, child windows, weak owners,
// tab wells, and modal runs of dialogs answered from the queue (OK, cancel, an empty queue, and a
// timer that closes the dialog while the clock is advanced).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "os/ActionTarget.h"
#include "os/Timer.h"
#include "os/Window.h"
#include "os/testing.h"
#include "zelui/controls/Controls.h"
#include "zelui/testing.h"
#include "zelui/NodeManager.h"
#include "zelui/ui/OS_Window.h"

namespace ui = zelui::ui;
namespace controls = zelui::controls;
namespace zt = zelui::testing;

namespace {

template <typename T>
using Counted = boost::intrusive_ptr<T>;

// A platform window is available even without UI_CreateWindow, as the child-window test relies on.
Counted<ui::OS_Window> NewWindow() { return Counted<ui::OS_Window>(new ui::OS_Window()); }

}  // namespace

TEST(WindowLevel, KeysGiveTheirLevels) {
  struct Row {
    int key, level;
  };
  // A key missing from the table, here 99, falls back to level 0, the same as the normal level.
  for (const Row& row : {Row{os::kCGFloatingWindowLevelKey, 3}, Row{os::kCGPopUpMenuWindowLevelKey, 101},
                         Row{os::kCGModalPanelWindowLevelKey, 8}, Row{os::kCGNormalWindowLevelKey, 0}, Row{99, 0}})
    EXPECT_EQ(os::CGWindowLevelForKey(row.key), row.level) << row.key;
}

// Both window classes are created at the pop-up menu level, 101. Only the panel class answers the
// works-when-modal question, so only it ends up working when modal.
TEST(PlatformWindow, OnlyThePanelClassWorksWhenModal) {
  for (const char* className : {"ZELMacPanelWindow", "OtherWindow"}) {
    const auto window = NewWindow();
    window->UI_CreateWindow({100, 100, 320, 240}, 0, os::CGWindowLevelForKey(os::kCGPopUpMenuWindowLevelKey), 0,
                            className);
    os::Window* platform = window->GetPlatformWindow();
    platform->SetHasShadow(true);
    // The setter is called only when the platform window says it responds to it. For the other
    // class the flag stays false.
    if (platform->RespondsToSetWorksWhenModal()) platform->SetWorksWhenModal(true);
    const bool panel = std::string(className) == "ZELMacPanelWindow";
    EXPECT_EQ(platform->ClassName(), className);
    EXPECT_EQ(platform->Level(), 101);
    EXPECT_TRUE(platform->HasShadow());
    EXPECT_EQ(platform->WorksWhenModal(), panel) << className;
    EXPECT_EQ(window->UI_GetGlobalStructureRect(), (ui::Rect32{100, 100, 320, 240}));
    // A created window stays hidden until UI_Show.
    EXPECT_FALSE(platform->IsVisible());
    window->UI_Show(true);
    EXPECT_TRUE(platform->IsVisible());
  }
}

TEST(PlatformWindow, ChildWindowsKeepTheirOrderAndForgetWindowsThatGo) {
  const auto parent = NewWindow(), first = NewWindow(), second = NewWindow();
  os::Window* p = parent->GetPlatformWindow();
  p->AddChildWindow(first->GetPlatformWindow(), os::NSWindowAbove);
  p->AddChildWindow(second->GetPlatformWindow(), os::NSWindowAbove);
  // Adding a child that is already there moves it to the end without duplicating it, so the order
  // becomes second then first.
  p->AddChildWindow(first->GetPlatformWindow(), os::NSWindowAbove);
  EXPECT_EQ(p->ChildWindows(), (std::vector<os::Window*>{second->GetPlatformWindow(), first->GetPlatformWindow()}));
  EXPECT_EQ(p->ChildOrdering(first->GetPlatformWindow()), os::NSWindowAbove);
  // A parent never becomes its child's child.
  first->GetPlatformWindow()->AddChildWindow(p, os::NSWindowAbove);
  EXPECT_EQ(p->ParentWindow(), nullptr);

  // A new platform window for the child: the old one leaves the parent.
  second->UI_CreateWindow({0, 0, 10, 10}, 0, 0, 0, "ZELMacPanelWindow");
  EXPECT_EQ(p->ChildWindows(), std::vector<os::Window*>{first->GetPlatformWindow()});
  p->RemoveChildWindow(first->GetPlatformWindow());
  EXPECT_EQ(first->GetPlatformWindow()->ParentWindow(), nullptr);
}

// Owner links form a chain: other is owned by window, and window by owner.
TEST(WindowOwner, IsWeakAndNeverMakesACycle) {
  auto owner = NewWindow();
  const auto window = NewWindow(), other = NewWindow();
  EXPECT_TRUE(window->SetOwner(owner.get()));
  EXPECT_TRUE(other->SetOwner(window.get()));
  // A window cannot own itself. Owner taking other would close the loop owner, other, window,
  // owner, and window taking other would loop as well, so each is refused. A refused call keeps
  // the old owner.
  EXPECT_FALSE(window->SetOwner(window.get()));
  EXPECT_FALSE(owner->SetOwner(other.get()));
  EXPECT_FALSE(window->SetOwner(other.get()));
  EXPECT_EQ(window->GetOwner(), owner.get());
  EXPECT_EQ(owner->GetOwner(), nullptr);

  // owner is not const, so the test can drop it. The owner link does not keep owner alive and
  // reads null afterwards, while a null owner can still be set.
  owner.reset();
  EXPECT_EQ(window->GetOwner(), nullptr);
  EXPECT_TRUE(window->SetOwner(nullptr));
  EXPECT_EQ(other->GetOwner(), window.get());
}

TEST(WindowInjectors, ReachTheWindowsOperations) {
  // The probe overrides two virtuals so the test can see whether the injectors call the window's
  // own operations.
  struct Probe : ui::OS_Window {
    std::vector<int> activations;
    bool closes = false;
    void UI_ActivationChanged(ui::WindowActivation activation) override { activations.push_back(activation); }
    bool UI_CloseIfPopup() override { return closes; }
  };
  const Counted<Probe> window(new Probe());
  zt::InjectActivation(*window, ui::kWindowActivation_CLICK_ACTIVATED);
  zt::InjectActivation(*window, ui::kWindowActivation_DEACTIVATED);
  // The values logged for click activation and deactivation are 1 and 2.
  EXPECT_EQ(window->activations, (std::vector<int>{1, 2}));
  EXPECT_FALSE(zt::InjectCloseIfPopup(*window));
  window->closes = true;
  EXPECT_TRUE(zt::InjectCloseIfPopup(*window));

  std::vector<ui::UI_Node*> targets;
  // The function gets every target, including null, and its return value is what the injector
  // reports.
  window->UI_SetCustomKeyboardEventFunction([&](ui::UI_Node* target, const ui::KeyboardEvent&, bool& handled) {
    targets.push_back(target);
    handled = target != nullptr;
    return handled;
  });
  const ui::UI_NodeP field(new ui::UI_Node());
  EXPECT_TRUE(zt::InjectWindowKeyboardEvent(*window, field.get(), ui::KeyboardEvent(ui::kKeyDown, u"a", 0, 0, false)));
  EXPECT_FALSE(zt::InjectWindowKeyboardEvent(*window, nullptr, ui::KeyboardEvent()));
  EXPECT_EQ(targets, (std::vector<ui::UI_Node*>{field.get(), nullptr}));
  // The record counts 1 of the two events injected.
  EXPECT_EQ(zt::Record(*window).ownKeyboardEvents, 1);
}

TEST(TabWell, TabsAtPositionsTheContainerAndTheActionHook) {
  struct Action {
    int action;
    std::ptrdiff_t index;
    std::optional<ui::Rect32> rect;
  };
  std::vector<Action> actions;
  const Counted<controls::UI_TabWell> well(
      new controls::UI_TabWell([&](int action, std::ptrdiff_t index, const ui::Rect32* rect) {
        actions.push_back({action, index, rect ? std::optional<ui::Rect32>(*rect) : std::nullopt});
      }));
  // The tabs container is made only when the first tab is added.
  EXPECT_EQ(well->GetTabsContainer(), nullptr);
  // Setting the frontmost tab before any tab exists is allowed to run.
  well->SetFrontmost(0);
  well->AddTab(0, u"b", true, false, false);
  // Index 0 inserts before b, and index 9, past the end, appends c, giving the order a b c.
  well->AddTab(0, u"a", false, true, false);
  well->AddTab(9, u"c", false, false, false);
  ASSERT_NE(well->GetTabsContainer(), nullptr);
  EXPECT_EQ(well->GetTabsContainer()->UI_GetParentNode(), well.get());
  std::u16string texts;
  for (std::ptrdiff_t i = 0; i < well->CountTabs(); ++i) texts += well->GetTabItem(i)->GetText();
  EXPECT_EQ(texts, u"abc");
  EXPECT_EQ(well->GetTabItem(3), nullptr);

  well->SetFrontmost(1);
  // Index 3 is past the last tab, so frontmost stays 1, which is b.
  well->SetFrontmost(3);
  EXPECT_EQ(well->GetFrontmost(), 1);
  // Removing a shifts b to index 0, and frontmost moves with it. Index 5 matches no tab and is
  // ignored.
  well->RemoveTab(0);
  well->RemoveTab(5);
  EXPECT_EQ(well->CountTabs(), 2);
  EXPECT_EQ(well->GetFrontmost(), 0);

  const ui::Rect32 rect{1, 2, 3, 4};
  zt::InjectTabItemAction(*well, controls::kTabItemAction_Close, 1, nullptr);
  zt::InjectTabItemAction(*well, controls::kTabItemAction_ContextMenu, 0, &rect);
  ASSERT_EQ(actions.size(), 2u);
  // The close action arrives as 3 and the context menu action as 10. A rect is copied only when
  // one was passed.
  EXPECT_EQ(actions[0].action, 3);
  EXPECT_EQ(actions[0].index, 1);
  EXPECT_FALSE(actions[0].rect);
  EXPECT_EQ(actions[1].action, 10);
  EXPECT_EQ(actions[1].rect, rect);
}

// Modal runs.

namespace {

// Calls the action when a run-loop timer fires.
struct TimerAction : os::ActionTarget {
  std::function<void()> action;
  // The selector and argument are ignored, so action must be set before the timer can fire.
  void PerformAction(const std::string&, void*) override { action(); }
};

class ModalRun : public ::testing::Test {
 protected:
  // The run record and timers are reset both before and after each test, so neither runs nor
  // pending timers leak into another test.
  ModalRun() {
    zt::ResetModalRuns();
    os::testing::ResetTimers();
  }
  ~ModalRun() override {
    zt::ResetModalRuns();
    os::testing::ResetTimers();
  }

  Counted<ui::UI_Dialog> NewDialog(const char16_t* title, ui::UI_Node* parent = nullptr) {
    // Each dialog is 200 by 100 at the origin, with an optional parent.
    return Counted<ui::UI_Dialog>(
        new ui::UI_Dialog(nullptr, title, {0, 0}, {200, 100}, false, parent, true, false, true, true, 0, 1, nullptr));
  }
};

}  // namespace

// A run that finds no answer left ends cancelled with response 0. Advancing the clock with no
// timer closes nothing, so that run also ends on the empty queue.
TEST_F(ModalRun, AnswersFromTheQueueAndAnEmptyQueueCancels) {
  struct Row {
    const char* name;
    std::vector<zt::ModalAnswer> queued;
    int response;
  };
  const std::vector<Row> rows = {
      {"ok", {zt::ModalAnswer::Ok()}, 1},
      {"cancel", {zt::ModalAnswer::Cancel()}, 0},
      {"empty queue", {}, 0},
      {"clock with no timer", {zt::ModalAnswer::AdvanceClock(5)}, 0},
  };
  for (const Row& row : rows) {
    // Resetting per row keeps exactly one run in the record for each row.
    zt::ResetModalRuns();
    for (const zt::ModalAnswer& answer : row.queued) zt::QueueModalAnswer(answer);
    const auto dialog = NewDialog(u"Title");
    dialog->RunModal();
    EXPECT_EQ(dialog->GetResponse(), row.response) << row.name;
    EXPECT_FALSE(dialog->IsRunningModal()) << row.name;
    EXPECT_FALSE(dialog->UI_IsShown()) << row.name;
    // After every run the dialog is hidden, no longer modal, and gone from the manager's modal
    // list.
    EXPECT_TRUE(ui::UI_NodeManager::Get()->GetModalWindows().empty()) << row.name;
    ASSERT_EQ(zt::ModalRuns().size(), 1u) << row.name;
    EXPECT_EQ(zt::ModalRuns()[0].response, row.response) << row.name;
  }
}

TEST_F(ModalRun, ATimerThatClosesTheDialogWhileTheClockAdvancesEndsTheRun) {
  const auto dialog = NewDialog(u"Timed");
  TimerAction closeOk;
  std::vector<std::size_t> stackWhileOpen;
  closeOk.action = [&] {
    stackWhileOpen.push_back(ui::UI_NodeManager::Get()->GetModalWindows().size());
    EXPECT_TRUE(dialog->IsRunningModal());
    EXPECT_TRUE(dialog->UI_IsShown());
    dialog->DefaultCloseOk();
  };
  // The timer falls due at 1.0 and is not repeating.
  os::Timer::ScheduledTimer(1.0, &closeOk, "fire:", nullptr, false);
  zt::QueueModalAnswer(zt::ModalAnswer::AdvanceClock(0.5));
  dialog->RunModal();
  EXPECT_EQ(dialog->GetResponse(), 0);  // not yet due: cancelled

  // The clock keeps its 0.5 from the first run, so it reaches 1.5 and the timer fires inside this
  // run. There the dialog is the only modal window and is shown, and DefaultCloseOk ends the run
  // with 1.
  zt::QueueModalAnswer(zt::ModalAnswer::AdvanceClock(1.0));
  dialog->RunModal();
  EXPECT_EQ(dialog->GetResponse(), 1);
  // A single entry shows the timer fired once, in the second run only.
  EXPECT_EQ(stackWhileOpen, std::vector<std::size_t>{1});
  ASSERT_EQ(zt::ModalRuns().size(), 2u);
  EXPECT_EQ(zt::ModalRuns()[1].response, 1);
}

// Also when the record of runs is full, so that each new run drops the oldest while the outer one
// waits: the outer run still notes its response on its own record.
TEST_F(ModalRun, ARunStartedByATimerIsRecordedAfterTheOneWaiting) {
  struct Row {
    const char* name;
    std::size_t runsBefore;
  };
  const Row rows[] = {{"an empty record", 0}, {"a full record", zt::kModalRunsBound}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zt::ResetModalRuns();
    const auto earlier = NewDialog(u"Earlier");
    // Each of these runs finds an empty queue and is cancelled, which fills the record up to the
    // bound in the second row.
    for (std::size_t i = 0; i < row.runsBefore; ++i) earlier->RunModal();
    const auto outer = NewDialog(u"Outer"), inner = NewDialog(u"Inner");
    TimerAction runInner;
    runInner.action = [&] {
      inner->RunModal();  // no answer left: cancelled
      outer->DefaultCloseOk();
    };
    // The timer at 0.1 fires while the clock advances inside the outer run. The inner run then
    // nests at depth 2, and once it returns the callback closes outer with OK.
    os::Timer::ScheduledTimer(0.1, &runInner, "fire:", nullptr, false);
    zt::QueueModalAnswer(zt::ModalAnswer::AdvanceClock(1));
    outer->RunModal();
    const auto& runs = zt::ModalRuns();
    // The outer run is recorded when it starts, before inner. For a full record of bound B, two
    // new runs keep the size at B, with outer at B-2 and inner at B-1.
    const std::size_t count = std::min(row.runsBefore + 2, zt::kModalRunsBound);
    ASSERT_EQ(runs.size(), count);
    EXPECT_EQ(runs[count - 2].title, u"Outer");
    // The response of 1 lands on outer's own record even though inner was recorded after it.
    EXPECT_EQ(runs[count - 2].response, 1);
    EXPECT_EQ(runs[count - 1].title, u"Inner");
    EXPECT_EQ(runs[count - 1].modalDepth, 2u);
    EXPECT_EQ(runs[count - 1].response, 0);
  }
}

TEST_F(ModalRun, RecordsTitleParentButtonsAndFocus) {
  const auto parent = NewWindow();
  const auto dialog = NewDialog(u"Settings", parent.get());
  const Counted<controls::UI_Button> ok(new controls::UI_Button()), cancel(new controls::UI_Button());
  const ui::UI_NodeP field(new controls::UI_TextEdit(0, 0));
  // The text field is placed in the dialog's container so that it can be the initial focus.
  dialog->GetContainer()->UI_GetContainer().ChildPushBack(field.get());
  dialog->SetOkButton(ok.get());
  dialog->SetCancelButton(cancel.get());
  dialog->SetInitialFocus(field.get());
  EXPECT_EQ(dialog->GetContainer()->UI_GetParentNode(), dialog.get());
  zt::QueueModalAnswer(zt::ModalAnswer::Ok());
  dialog->RunModal();
  const zt::ModalRunRecord& run = zt::ModalRuns().at(0);
  EXPECT_EQ(run.title, u"Settings");
  EXPECT_EQ(run.parent, parent.get());
  EXPECT_EQ(run.okButton, ok.get());
  EXPECT_EQ(run.cancelButton, cancel.get());
  EXPECT_EQ(run.initialFocus, field.get());
  // A top-level run has depth 1.
  EXPECT_EQ(run.modalDepth, 1u);
}

