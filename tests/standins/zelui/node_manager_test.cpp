// The node manager: timer ids and node timers on the run loop's clock, input capture, filter
// nodes, the modal stack, and that a dying node leaves every list. Also the draw supplier a node
// finds and the rounding of invalid rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "NodeTestSupport.h"
#include "os/testing.h"
#include "zelui/NodeManager.h"
#include "zelui/testing.h"
#include "zelui/ui/OS_Window.h"

namespace ui = zelui::ui;
namespace zt = zelui::testing;
using ui::UI_Node;
using ui::UI_NodeManager;
using ui::UI_NodeP;

namespace {

const ui::MouseEvent kClick(ui::kMouseDown, 0, 1, ui::PointF{3, 4}, 0, nullptr, 0, 0, 0, 0, 0, 0);

// Every test here shares this one manager, reached through UI_NodeManager::Get().
UI_NodeManager& Manager() { return *UI_NodeManager::Get(); }

// Counts the firings of each timer of the node.
std::shared_ptr<std::vector<int>> CountFirings(UI_Node& node) {
  // The handler returns true, which marks every timer as handled. The lambda owns a share of the
  // vector, so the returned pointer and the node's handler see the same list.
  auto fired = std::make_shared<std::vector<int>>();
  node.UI_InstallTimerNotifyFunction(std::make_shared<UI_Node::TimerNotifyFunction>([fired](int id) {
    fired->push_back(id);
    return true;
  }));
  return fired;
}

// A capture that logs what reaches it.
class LoggingCapture : public ui::InputCapture {
 public:
  // kClick is handed to InputCapture as the capture's event.
  LoggingCapture(UI_Node* target, std::string name, std::vector<std::string>* log, bool ignoresKeys = false)
      : InputCapture(target, kClick), mName(std::move(name)), mLog(log), mIgnoresKeys(ignoresKeys) {}
  // Runs after "end" is logged, which lets a test begin the next capture from inside End.
  std::function<void()> onEnd;

  void Begin() override { mLog->push_back(mName + " begin"); }
  void End() override {
    mLog->push_back(mName + " end");
    if (onEnd) onEnd();
  }
  bool DoMouseEvent(const ui::MouseEvent&) override {
    mLog->push_back(mName + " mouse");
    return true;
  }
  bool ShouldIgnoreKeyboardEvents() const override { return mIgnoresKeys; }
  bool DoKeyboardEvent(const ui::KeyboardEvent&) override {
    mLog->push_back(mName + " key");
    return true;
  }
  bool DoCursor(const ui::PointF&, ui::ModifierFlags) override {
    mLog->push_back(mName + " cursor");
    return true;
  }
  // Returns false so the timer goes on to the target node itself;
  // TheCaptureGetsInputInsteadOfItsTarget relies on this.
  bool DoTimerNotify(int id) override {
    mLog->push_back(mName + " timer " + std::to_string(id));
    return false;
  }

 private:
  std::string mName;
  std::vector<std::string>* mLog;
  bool mIgnoresKeys;
};

}  // namespace

TEST(NodeManager, TimerIdsAreUniqueAndNeverZero) {
  // Ids are requested from the manager's counter; once the manager is reset, as
  // ResetForgetsEverythingAndListensAgain shows, the next id is 1.
  const int first = Manager().GetUniqueTimerID();
  const int second = Manager().GetUniqueTimerID();
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);
}

TEST(NodeManager, NodeTimersFireOnTheRunLoopClock) {
  UI_NodeP node(new UI_Node());
  const auto fired = CountFirings(*node);
  node->UI_InstallTimer(0.5f, 7);
  EXPECT_EQ(os::testing::PendingTimers(), 1);
  // At a 0.5 s interval, 1.25 s of clock reaches 0.5 and 1.0, so two firings and two 7s.
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(1.25), 2);
  EXPECT_EQ(*fired, (std::vector<int>{7, 7}));

  // Installing the id again changes its interval; it is one timer still.
  node->UI_InstallTimer(2.0f, 7);
  EXPECT_EQ(os::testing::PendingTimers(), 1);
  // The new 2.0 s interval is counted from the reinstall. At 1.5 s nothing has fired, and 0.5 s
  // more reaches 2.0 s and one firing, giving three firings in all.
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(1.5), 0);
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(0.5), 1);

  node->UI_RemoveTimer(7, true);
  EXPECT_EQ(os::testing::PendingTimers(), 0);
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(10), 0);
  EXPECT_EQ(fired->size(), 3u);
}

TEST(NodeManager, ADyingNodeStopsItsTimers) {
  UI_NodeP node(new UI_Node());
  node->UI_InstallTimer(1.0f, 1);
  node->UI_InstallTimer(2.0f, 2);
  UI_NodeP other(new UI_Node());
  const auto otherFired = CountFirings(*other);
  // It reuses id 1, which `node` also has, so timer ids are kept per node; the dying node stops
  // only its own timers.
  other->UI_InstallTimer(1.0f, 1);
  node.reset();
  EXPECT_EQ(os::testing::PendingTimers(), 1);
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(1), 1);
  EXPECT_EQ(otherFired->size(), 1u);
}

// The run loop may let a node timer's run-loop timer go on its own (its reset does): removing the
// node timer, or the node dying, afterwards finds it gone and touches nothing freed.
TEST(NodeManager, NodeTimersTheRunLoopLetGoOfAreForgottenSafely) {
  UI_NodeP node(new UI_Node());
  node->UI_InstallTimer(1.0f, 1);
  node->UI_InstallTimer(1.0f, 2);
  // Lets go of every run-loop timer, so the removal and the death that follow must find their
  // run-loop timers already gone.
  os::testing::ResetTimers();
  node->UI_RemoveTimer(1, true);
  node.reset();
  EXPECT_EQ(os::testing::PendingTimers(), 0);
}

// A node timer removed goes at once, also while the run loop fires timers: one removed by another
// timer's function never fires, and its run-loop timer is freed before that function returns.
TEST(NodeManager, ARemovedNodeTimerIsFreedAtOnce) {
  UI_NodeP node(new UI_Node());
  // A baseline, since other tests may leave run-loop timers alive.
  const int live = os::testing::LiveRunLoopTimers();
  std::vector<int> fired;
  std::vector<int> liveWhileFiring;
  node->UI_InstallTimer(1.0f, 1);
  node->UI_InstallTimer(1.0f, 2);
  node->UI_InstallTimerNotifyFunction(std::make_shared<UI_Node::TimerNotifyFunction>([&](int id) {
    fired.push_back(id);
    // Both timers are due at 1.0 s and timer 1 runs first. It removes timer 2 before that one
    // fires, and then adds and removes timer 3. Both snapshots read 1: after each removal only the
    // firing timer 1 is still alive, including after it removes itself.
    if (id != 1) return true;
    node->UI_RemoveTimer(2, true);
    liveWhileFiring.push_back(os::testing::LiveRunLoopTimers() - live);
    node->UI_InstallTimer(1.0f, 3);
    node->UI_RemoveTimer(3, true);
    node->UI_RemoveTimer(1, true);
    liveWhileFiring.push_back(os::testing::LiveRunLoopTimers() - live);
    return true;
  }));
  // With every timer gone after the first callback, 3 s of clock yields one firing.
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(3), 1);
  EXPECT_EQ(fired, std::vector<int>{1});
  EXPECT_EQ(liveWhileFiring, (std::vector<int>{1, 1})) << "only the firing timer is left";
  // Once the callback returns, timer 1's run-loop timer has also been freed.
  EXPECT_EQ(os::testing::LiveRunLoopTimers(), live);
  EXPECT_EQ(os::testing::PendingTimers(), 0);
}

TEST(NodeManager, ATimerMayKillItsNodeWhileItFires) {
  bool died = false;
  UI_NodeP node(new nodetest::ProbeNode(&died));
  node->UI_InstallTimer(1.0f, 3);
  node->UI_InstallTimerNotifyFunction(std::make_shared<UI_Node::TimerNotifyFunction>([&node](int) {
    // Drops the only reference from inside the callback. The run loop must not use the node
    // afterwards, and the node's death must leave no timer pending.
    node.reset();
    return true;
  }));
  EXPECT_EQ(os::testing::AdvanceRunLoopClock(5), 1);
  EXPECT_TRUE(died);
  EXPECT_EQ(os::testing::PendingTimers(), 0);
}

TEST(NodeManager, ANewCaptureEndsTheCurrentOne) {
  std::vector<std::string> log;
  UI_NodeP target(new UI_Node());
  Manager().BeginInputCapture(new LoggingCapture(target.get(), "first", &log));
  // Beginning "second" ends "first" before "second" begins, as the log order shows.
  Manager().BeginInputCapture(new LoggingCapture(target.get(), "second", &log));
  EXPECT_TRUE(Manager().HasInputCapture());
  Manager().EndInputCapture(true);
  // Nothing is left to end by now, and this call adds nothing to the log.
  Manager().EndInputCapture(false);
  EXPECT_FALSE(Manager().HasInputCapture());
  EXPECT_FALSE(zt::LastEndInputCaptureFlag());
  EXPECT_EQ(log, (std::vector<std::string>{"first begin", "first end", "second begin", "second end"}));
}

TEST(NodeManager, ACaptureThatEndsMayBeginAnother) {
  std::vector<std::string> log;
  UI_NodeP target(new UI_Node());
  auto* first = new LoggingCapture(target.get(), "first", &log);
  // `first`'s End begins "next", so a capture is still active after the EndInputCapture call
  // below.
  first->onEnd = [&] { Manager().BeginInputCapture(new LoggingCapture(target.get(), "next", &log)); };
  Manager().BeginInputCapture(first);
  Manager().EndInputCapture(true);
  EXPECT_TRUE(Manager().HasInputCapture());
  Manager().EndInputCapture(true);
  EXPECT_EQ(log, (std::vector<std::string>{"first begin", "first end", "next begin", "next end"}));
}

TEST(NodeManager, TheCaptureGetsInputInsteadOfItsTarget) {
  std::vector<std::string> log;
  UI_NodeP target(new UI_Node()), other(new UI_Node());
  const auto fired = CountFirings(*target);
  target->UI_InstallTimer(1.0f, 9);
  Manager().BeginInputCapture(new LoggingCapture(target.get(), "c", &log));
  // Each input is injected at `other`, yet it goes to the capture, and the counts below show
  // `other` never saw it.
  EXPECT_TRUE(zt::InjectMouseEvent(*other, kClick));
  EXPECT_TRUE(zt::InjectCursor(*other, {1, 1}, 0));
  EXPECT_TRUE(zt::InjectKeyboardEvent(*other, ui::KeyboardEvent(ui::kKeyDown, u"a", 0, 0, false)));
  os::testing::AdvanceRunLoopClock(1);
  EXPECT_EQ(zt::Record(*other).ownMouseEvents + zt::Record(*other).ownCursorCalls +
                zt::Record(*other).ownKeyboardEvents,
            0);
  // The capture logs timer 9 and returns false, so the target's own notify function still gets it.
  EXPECT_EQ(*fired, std::vector<int>{9}) << "the target's timer reaches the node after the capture";

  // A capture that ignores keys lets them go to their target.
  Manager().BeginInputCapture(new LoggingCapture(target.get(), "k", &log, true));
  EXPECT_FALSE(zt::InjectKeyboardEvent(*other, ui::KeyboardEvent(ui::kKeyDown, u"a", 0, 0, false)));
  EXPECT_EQ(zt::Record(*other).ownKeyboardEvents, 1);
  Manager().EndInputCapture(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c begin", "c mouse", "c cursor", "c key", "c timer 9", "c end",
                                           "k begin", "k end"}));
}

TEST(NodeManager, FilterNodesSeeMouseEventsInOrderBeforeTheTarget) {
  std::string log;
  UI_NodeP target(new UI_Node()), first(new UI_Node()), second(new UI_Node());
  bool secondHandles = false;
  // The filter is told the event's target node, not itself; "first?" would mark a wrong node.
  first->UI_SetCustomMouseEventFunction([&](UI_Node* forNode, const ui::MouseEvent&, bool&) {
    log += forNode == target.get() ? "first " : "first? ";
    return false;
  });
  second->UI_SetCustomMouseEventFunction([&](UI_Node*, const ui::MouseEvent&, bool& handled) {
    log += "second ";
    handled = true;
    return secondHandles;
  });
  Manager().AddMouseEventFilterNode(first.get());
  Manager().AddMouseEventFilterNode(second.get());
  // `first` is added again and `target` is added as a filter of its own events; the log shows
  // `first` asked once and `target` not asked.
  Manager().AddMouseEventFilterNode(first.get());
  Manager().AddMouseEventFilterNode(target.get());
  // `second` sets `handled` but returns false, and the target's own handling still runs. For
  // filters the return value decides whether delivery stops.
  EXPECT_FALSE(zt::InjectMouseEvent(*target, kClick));
  EXPECT_EQ(log, "first second ") << "a node is no filter of its own events";
  EXPECT_EQ(zt::Record(*target).ownMouseEvents, 1);
  secondHandles = true;
  EXPECT_TRUE(zt::InjectMouseEvent(*target, kClick));
  EXPECT_EQ(zt::Record(*target).ownMouseEvents, 1);

  Manager().RemoveMouseEventFilterNode(target.get());
  // `second` is never removed explicitly; its death alone takes it off the list.
  second.reset();
  EXPECT_EQ(Manager().GetMouseEventFilterNodes(), std::vector<UI_Node*>{first.get()});
  Manager().RemoveMouseEventFilterNode(first.get());
  EXPECT_TRUE(Manager().GetMouseEventFilterNodes().empty());
}

TEST(NodeManager, AFilterRemovedByAnEarlierFilterIsSkipped) {
  UI_NodeP target(new UI_Node()), first(new UI_Node());
  bool secondDied = false, secondAsked = false;
  UI_NodeP second(new nodetest::ProbeNode(&secondDied));
  first->UI_SetCustomMouseEventFunction([&](UI_Node*, const ui::MouseEvent&, bool&) {
    // It removes `second` and drops the last outside reference before `second`'s turn comes.
    // `second` is then skipped, and it dies once the delivery lets it go.
    Manager().RemoveMouseEventFilterNode(second.get());
    second.reset();
    return false;
  });
  second->UI_SetCustomMouseEventFunction([&](UI_Node*, const ui::MouseEvent&, bool&) {
    secondAsked = true;
    return false;
  });
  Manager().AddMouseEventFilterNode(first.get());
  Manager().AddMouseEventFilterNode(second.get());
  EXPECT_FALSE(zt::InjectMouseEvent(*target, kClick));
  EXPECT_FALSE(secondAsked);
  EXPECT_TRUE(secondDied) << "held through the delivery only";
  Manager().RemoveMouseEventFilterNode(first.get());
}

TEST(NodeManager, TheModalStackPopsTheTopmostEntryAndForgetsDeadWindows) {
  boost::intrusive_ptr<ui::OS_Window> a(new ui::OS_Window(u"a")), b(new ui::OS_Window(u"b"));
  Manager().PushModalWindow(a.get());
  Manager().PushModalWindow(b.get());
  // `a` is pushed twice. The pop takes only the topmost `a`, leaving the earlier entry below `b`.
  Manager().PushModalWindow(a.get());
  Manager().PopModalWindow(a.get());
  EXPECT_EQ(Manager().GetModalWindows(), (std::vector<ui::OS_Window*>{a.get(), b.get()}));
  // `b` dies while still on the stack and is dropped from it.
  b.reset();
  EXPECT_EQ(Manager().GetModalWindows(), std::vector<ui::OS_Window*>{a.get()});
  Manager().PopModalWindow(a.get());
  // A pop on an empty stack changes nothing.
  Manager().PopModalWindow(a.get());
  EXPECT_TRUE(Manager().GetModalWindows().empty());
}

TEST(NodeManager, ResetForgetsEverythingAndListensAgain) {
  UI_NodeP node(new UI_Node());
  node->UI_InstallTimer(1.0f, 1);
  Manager().AddMouseEventFilterNode(node.get());
  // The listener is cleared on purpose; the reset below must make the manager the listener again.
  UI_Node::SetNodeListener(nullptr);
  zt::ResetNodeManager();
  EXPECT_EQ(UI_Node::GetNodeListener(), &Manager());
  EXPECT_EQ(os::testing::PendingTimers(), 0);
  EXPECT_TRUE(Manager().GetMouseEventFilterNodes().empty());
  // The reset also restarts the timer id counter, so the next id is 1.
  EXPECT_EQ(Manager().GetUniqueTimerID(), 1);
}

TEST(NodeDrawSupplier, TheNearestWindowsSupplierElseTheDefault) {
  limner::SupplierInterface own;
  // The dialog is given `own` as its draw supplier. The grandchild below finds it through the
  // chain of parents.
  boost::intrusive_ptr<ui::UI_Dialog> dialog(new ui::UI_Dialog(&own, u"d", {}, {}, false, nullptr, true, false, true,
                                                               true, 0, 1, nullptr));
  UI_NodeP child(new UI_Node()), grandchild(new UI_Node());
  dialog->UI_GetContainer().ChildPushBack(child.get());
  child->UI_GetContainer().ChildPushBack(grandchild.get());
  EXPECT_EQ(grandchild->UI_GetDrawSupplier(), &own);
  EXPECT_EQ(dialog->UI_GetDrawSupplier(), &own);

  boost::intrusive_ptr<ui::OS_Window> window(new ui::OS_Window());
  // Pushing the child into the plain window moves it out of the dialog. The window supplies
  // nothing of its own here, so the lookup falls back to the manager's default, as it does for a
  // node with no parent.
  window->UI_GetContainer().ChildPushBack(child.get());
  EXPECT_EQ(grandchild->UI_GetDrawSupplier(), Manager().GetDefaultSupplier());
  EXPECT_EQ(UI_NodeP(new UI_Node())->UI_GetDrawSupplier(), Manager().GetDefaultSupplier());
}

TEST(NodeGeometry, FloatRectanglesBecomeWholePixels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 1e20f;
  struct Row {
    ui::RectF in;
    ui::RectRounding rounding;
    ui::Rect32 out;
  };
  for (const Row& row : {
           // Rectangles are left, top, width, height. Outward rounding floors the left and top
           // edges and ceils the right and bottom ones: right edge 0.5+10=10.5 becomes 11 and
           // bottom 1.5+10=11.5 becomes 12, giving width 11 and height 11.
           Row{{0.5f, 1.5f, 10, 10}, ui::kRoundOutward, {0, 1, 11, 11}},
           Row{{-0.5f, -1.5f, 1, 1}, ui::kRoundOutward, {-1, -2, 2, 2}},
           Row{{0.4f, 0.6f, 10.2f, 10}, ui::kRoundNearest, {0, 1, 11, 10}},
           Row{{nan, 0, nan, 5}, ui::kRoundOutward, {0, 0, 0, 5}},
           Row{{0, 0, huge, huge}, ui::kRoundOutward, {0, 0, std::numeric_limits<int>::max(),
                                                       std::numeric_limits<int>::max()}},
       }) {
    EXPECT_EQ(ui::ToRect32(row.in, row.rounding), row.out) << row.in.left << "," << row.in.top;
  }
}
