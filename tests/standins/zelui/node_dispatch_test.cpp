// What reaches a node and in which order: mouse hooks before the node's own handling, focus
// changes with their reason, size changes, timers and change messages; and that every dispatch
// keeps its node alive when a hook drops the last outside reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodeTestSupport.h"
#include "zelui/controls/UI_ControlView.h"
#include "zelui/testing.h"

namespace ui = zelui::ui;
namespace controls = zelui::controls;
namespace zt = zelui::testing;
using ui::UI_Node;
using ui::UI_NodeP;

namespace {

// A single mouse-down at (3, 4) shared by every row and test here; the hooks below check only its
// position against what they receive.
const ui::MouseEvent kClick(ui::kMouseDown, 0, 1, ui::PointF{3, 4}, 0, nullptr, 0, 0, 0, 0, 0, 0);

// Appends a name to the log and answers as told.
ui::UI_Node::MouseEventFunction MouseHook(std::string* log, const char* name, bool handles, bool result,
                                          UI_Node* expectedTarget) {
  // The target and position checks catch a dispatch that hands a hook some other node or event.
  // `handled` and the return value are set independently, so the table can try each pairing of
  // "handled" with "result".
  return [=](UI_Node* target, const ui::MouseEvent& event, bool& handled) {
    EXPECT_EQ(target, expectedTarget);
    EXPECT_EQ(event.position, kClick.position);
    *log += std::string(log->empty() ? "" : " ") + name;
    handled = handles;
    return result;
  };
}

}  // namespace

TEST(NodeDispatch, MouseEventRunsPreMouseThenMouseThenTheNodesOwn) {
  // `calls` is the expected log, `result` what InjectMouseEvent returns, and `own` how often the
  // node's own mouse handling ran.
  struct Row {
    bool preHandles, preResult, mouseHandles, mouseResult;
    const char* calls;
    bool result;
    int own;
  };
  // The rows show `handled`, not the returned value, deciding whether dispatch goes on. In row two
  // the pre hook handles and returns false: the mouse hook is skipped and the result is false. In
  // the last row neither hook handles, both return true, the node's own handling runs once and the
  // result is false, so returns from unhandling hooks are dropped.
  for (const Row& row : {
           Row{true, true, false, false, "pre", true, 0},
           Row{true, false, true, true, "pre", false, 0},
           Row{false, true, true, true, "pre mouse", true, 0},
           Row{false, true, true, false, "pre mouse", false, 0},
           Row{false, true, false, true, "pre mouse", false, 1},
       }) {
    // A fresh node per row keeps hooks and own-event counts from earlier rows out of this one.
    const UI_NodeP node(new UI_Node());
    std::string log;
    node->UI_SetCustomPreMouseEventFunction(MouseHook(&log, "pre", row.preHandles, row.preResult, node.get()));
    node->UI_SetCustomMouseEventFunction(MouseHook(&log, "mouse", row.mouseHandles, row.mouseResult, node.get()));
    EXPECT_EQ(zt::InjectMouseEvent(*node, kClick), row.result) << row.calls;
    EXPECT_EQ(log, row.calls);
    EXPECT_EQ(zt::Record(*node).ownMouseEvents, row.own) << row.calls;
  }
}

// Each focus change tells the loser first, then the gainer, and both get the gainer's reason.
TEST(NodeDispatch, FocusChangeCallsLoserThenGainerWithTheReason) {
  std::vector<std::string> log;
  // Builds a callback that logs the node name followed by the reason, e.g. "a3".
  const auto logFocus = [&log](const char* name) {
    return [&log, name](UI_Node*, int reason) { log.push_back(name + std::to_string(reason)); };
  };
  const UI_NodeP window(new UI_Node());
  bool bDied = false;
  // `plain` is built so that it refuses focus, as the refusal below shows. `b` is not const so
  // that it can be reset later.
  const UI_NodeP a(new nodetest::ProbeNode()), plain(new nodetest::ProbeNode(nullptr, false));
  UI_NodeP b(new nodetest::ProbeNode(&bDied));
  a->InstallFocusChangedFunction(logFocus("a"));
  b->InstallFocusChangedFunction(logFocus("b"));
  plain->InstallFocusChangedFunction(logFocus("plain"));
  // `b` becomes the window's child, so the window can be asked whether focus lies in its subtree.
  window->UI_GetContainer().ChildPushBack(b.get());

  EXPECT_TRUE(a->UI_GainKeyboardFocus(3));
  EXPECT_TRUE(b->UI_GainKeyboardFocus(5));
  // `a` gaining with 3 logs "a3". `b` gaining with 5 then logs the loser `a` first, also with 5,
  // and `b` after it.
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "a5", "b5"}));
  EXPECT_FALSE(a->UI_HasKeyboardFocus(true));
  EXPECT_TRUE(b->UI_HasKeyboardFocus(false));
  // With true, HasKeyboardFocus also counts descendants: the window holds no focus itself but its
  // child `b` does.
  EXPECT_TRUE(window->UI_HasKeyboardFocus(true));
  EXPECT_FALSE(window->UI_HasKeyboardFocus(false));

  // Refused: a node that wants no focus, a disabled one; asking again changes nothing.
  log.clear();
  EXPECT_FALSE(plain->UI_GainKeyboardFocus(1));
  a->UI_SetDisabled(true);
  EXPECT_FALSE(a->UI_GainKeyboardFocus(1));
  a->UI_SetDisabled(false);
  // Gaining focus already held still returns true, yet neither side is told, so the log stays
  // empty.
  EXPECT_TRUE(b->UI_GainKeyboardFocus(1));
  EXPECT_TRUE(log.empty());

  // A dying focus holder leaves the focus to nobody and is never told of a later change.
  window->UI_GetContainer().DeleteChildren();
  // The container's reference went with DeleteChildren; this drops the last one, so `b` dies while
  // holding the focus.
  b.reset();
  ASSERT_TRUE(bDied);
  EXPECT_EQ(UI_Node::UI_GetKeyboardFocusNode(), nullptr);
  EXPECT_TRUE(a->UI_GainKeyboardFocus(2));
  // Only "a2" appears: the dead `b` gets no loser notice for this change.
  EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
  EXPECT_EQ(UI_Node::UI_GetKeyboardFocusNode(), a.get());
}

TEST(NodeDispatch, SizeChangedOnlyWhenTheSizeChanges) {
  struct Row {
    ui::RectF rect;
    bool called;
  };
  for (const Row& row : {
           // Moving the origin with the size kept (second row) raises no call; a change of width
           // or height raises exactly one.
           Row{{0, 0, 10, 10}, false},
           Row{{5, 7, 10, 10}, false},
           Row{{0, 0, 11, 10}, true},
           Row{{0, 0, 10, 12}, true},
       }) {
    const UI_NodeP node(new UI_Node());
    node->UI_SetLocalRectF({0, 0, 10, 10});
    int calls = 0;
    node->UI_InstallSizeChangedNotifyFunction([&](UI_Node* resized) {
      ++calls;
      EXPECT_EQ(resized, node.get());
      // By the time the notify function runs, the new rectangle is already stored.
      EXPECT_EQ(resized->UI_GetLocalRectF(false), row.rect);
    });
    node->UI_SetLocalRectF(row.rect);
    EXPECT_EQ(calls, row.called ? 1 : 0) << row.rect.width << "x" << row.rect.height;
    EXPECT_EQ(node->UI_GetLocalRectF(false), row.rect);
  }
}

// Each hook drops the last outside reference to its node and finds the node still alive; the
// node dies only when the dispatch is over. Under AddressSanitizer a dispatch that touched its
// node after the hook without holding it would fail here.
TEST(NodeDispatch, EveryDispatchHoldsItsNode) {
  // `died` is set when the probe control dies. `outside` is meant to hold the only reference
  // besides whatever a dispatch holds. Drop releases it and records whether the node outlived
  // that.
  struct Fixture {
    bool died = false;
    UI_NodeP outside;
    controls::UI_InteractiveControlView* control = nullptr;
    bool aliveInHook = false;
    void Drop() {
      outside.reset();
      aliveInHook = !died;
    }
  };
  struct Row {
    const char* name;
    std::function<void(Fixture&)> install, fire;
  };
  // A generic hook fits both the mouse and keyboard signatures. Leaving `handled` false makes
  // dispatch go on past the hook to the node's own handling, which is where a dispatch that did
  // not hold the node would touch freed memory.
  const auto unhandled = [](Fixture* f) {
    return [f](UI_Node*, const auto&, bool& handled) {
      f->Drop();
      handled = false;
      return false;
    };
  };
  const std::vector<Row> rows = {
      {"size changed",
       [](Fixture& f) { f.outside->UI_InstallSizeChangedNotifyFunction([&f](UI_Node*) { f.Drop(); }); },
       [](Fixture& f) { f.outside->UI_SetLocalRectF({0, 0, 5, 5}); }},
      {"pre-mouse", [&](Fixture& f) { f.outside->UI_SetCustomPreMouseEventFunction(unhandled(&f)); },
       [](Fixture& f) { zt::InjectMouseEvent(*f.outside, kClick); }},
      {"mouse via the node", [&](Fixture& f) { f.outside->UI_SetCustomMouseEventFunction(unhandled(&f)); },
       [](Fixture& f) { f.outside->UI_DoMouseEvent(f.outside.get(), kClick); }},
      {"keyboard", [&](Fixture& f) { f.outside->UI_SetCustomKeyboardEventFunction(unhandled(&f)); },
       [](Fixture& f) { f.outside->UI_DoKeyboardEvent(f.outside.get(), ui::KeyboardEvent(ui::kKeyDown, u"a", 0, 0, false)); }},
      {"cursor",
       [](Fixture& f) {
         f.outside->UI_SetCustomDoCursorFunction([&f](UI_Node*, const ui::PointF&, ui::ModifierFlags, bool&) {
           f.Drop();
           return false;
         });
       },
       [](Fixture& f) { f.outside->UI_DoCursor({1, 1}, 0); }},
      {"focus", [](Fixture& f) { f.outside->InstallFocusChangedFunction([&f](UI_Node*, int) { f.Drop(); }); },
       [](Fixture& f) { f.outside->UI_GainKeyboardFocus(1); }},
      {"timer",
       [](Fixture& f) {
         // The timer is installed first; as the timer test below shows, DispatchTimer returns
         // false for an id with no installed timer.
         f.outside->UI_InstallTimer(0.5f, 9);
         f.outside->UI_InstallTimerNotifyFunction(std::make_shared<UI_Node::TimerNotifyFunction>([&f](int) {
           f.Drop();
           return false;
         }));
       },
       [](Fixture& f) { f.outside->DispatchTimer(9); }},
      {"value changed",
       [](Fixture& f) { f.control->NotifyWhenChanged([&f](const controls::UI_ControlMessage&) { f.Drop(); }); },
       [](Fixture& f) { f.control->SendValueChangedMessage(); }},
      {"interactive change",
       [](Fixture& f) {
         f.control->NotifyWhenChangedInteractively([&f](const controls::UI_InteractiveControlMessage&) { f.Drop(); });
       },
       [](Fixture& f) { f.control->FinishInteractiveChange(); }},
  };
  for (const Row& row : rows) {
    Fixture f;
    // `control` stays a raw pointer for the control-only calls in the rows. The node's life is
    // carried by `outside` and by whatever the dispatch holds.
    f.control = new nodetest::ProbeControl(&f.died);
    f.outside = f.control;
    row.install(f);
    row.fire(f);
    // Both checks together show that the dispatch held the node across the hook and then let it
    // go.
    EXPECT_TRUE(f.aliveInHook) << row.name;
    EXPECT_TRUE(f.died) << row.name;
  }
}

TEST(NodeDispatch, ChangeMessagesReachEveryFunctionInOrder) {
  const boost::intrusive_ptr<controls::UI_InteractiveControlView> control(new controls::UI_InteractiveControlView());
  std::vector<std::string> log;
  // Each name registers one function of each kind. The log then shows that each list keeps its own
  // registration order, and that a plain value change reaches only the plain list.
  for (const char* name : {"first", "second"}) {
    control->NotifyWhenChanged([&log, name, &control](const controls::UI_ControlMessage& message) {
      EXPECT_EQ(message.control, control.get());
      log.push_back(name);
    });
    control->NotifyWhenChangedInteractively([&log, name](const controls::UI_InteractiveControlMessage& message) {
      log.push_back(name + std::to_string(message.change) + "/" + std::to_string(message.modifiers));
    });
  }
  control->SendValueChangedMessage();
  control->BeginInteractiveChange();
  control->ContinueInteractiveChange(ui::kModShift | ui::kModOption);
  control->FinishInteractiveChange();
  control->CancelInteractiveChange();
  // BeginInteractiveChange, ContinueInteractiveChange, FinishInteractiveChange and
  // CancelInteractiveChange carry change 0 to 3 in that order. Only Continue carries modifiers
  // (the mask passed to it, logged as 5). Cancel still delivers after Finish.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first0/0", "second0/0", "first1/5", "second1/5",
                                           "first2/0", "second2/0", "first3/0", "second3/0"}));
}

namespace {

// Records what the node manager would learn.
struct RecordingListener : ui::UI_NodeListener {
  std::vector<std::string> log;
  // Entries look like "n+4" for an installed timer, "n-4" for a removed one and "n dies" for a
  // dying node.
  void NodeTimerInstalled(UI_Node& node, int id, float) override { log.push_back(node.UI_GetNodeID() + "+" + std::to_string(id)); }
  void NodeTimerRemoved(UI_Node& node, int id) override { log.push_back(node.UI_GetNodeID() + "-" + std::to_string(id)); }
  void NodeDying(UI_Node& node) override { log.push_back(node.UI_GetNodeID() + " dies"); }
};

}  // namespace

TEST(NodeTimers, NotifyFunctionsAreAskedInOrderUntilOneHandles) {
  RecordingListener listener;
  // The listener is global; it is cleared only after the node has died, so the dying notice is
  // still recorded.
  UI_Node::SetNodeListener(&listener);
  UI_NodeP node(new UI_Node());
  node->UI_SetNodeID("n");
  std::vector<std::string> asked;
  const auto function = [&asked](const char* name, bool handles) {
    return std::make_shared<UI_Node::TimerNotifyFunction>([&asked, name, handles](int id) {
      asked.push_back(name + std::to_string(id));
      return handles;
    });
  };
  const auto declines = function("declines", false), handles = function("handles", true), late = function("late", true);
  // `declines` goes in twice, first and last. Dispatch stops at `handles`, so `late` and the
  // trailing `declines` are never asked.
  for (const auto& f : {declines, handles, late, declines}) node->UI_InstallTimerNotifyFunction(f);

  // There is no timer 4 yet: dispatch returns false and asks nothing, as the log of only two
  // entries shows.
  EXPECT_FALSE(node->DispatchTimer(4));
  node->UI_InstallTimer(0.25f, 4);
  EXPECT_TRUE(node->DispatchTimer(4));
  EXPECT_EQ(asked, (std::vector<std::string>{"declines4", "handles4"}));

  // A function removed while the timer fires is not asked; an empty function is never installed.
  asked.clear();
  // `asked` stays empty below, so no copy of `declines` is left once this has run.
  for (const auto& f : {declines, handles, late}) node->UI_RemoveTimerNotifyFunction(f);
  node->UI_InstallTimerNotifyFunction(std::make_shared<UI_Node::TimerNotifyFunction>(nullptr));
  // `handles` is installed after this remover, so by its turn in the dispatch it has already been
  // taken out and is not asked.
  node->UI_InstallTimerNotifyFunction(std::make_shared<UI_Node::TimerNotifyFunction>([&](int) {
    node->UI_RemoveTimerNotifyFunction(handles);
    return false;
  }));
  node->UI_InstallTimerNotifyFunction(handles);
  EXPECT_TRUE(node->DispatchTimer(4));
  EXPECT_TRUE(asked.empty());

  node->UI_RemoveTimer(4, true);
  // A second removal of an absent timer is harmless; the listener logs a single "n-4".
  node->UI_RemoveTimer(4, true);
  EXPECT_FALSE(node->DispatchTimer(4));
  node->UI_InstallTimer(1.0f, 5);
  // The node dies with timer 5 still installed. The expected log holds "n dies" but no "n-5", so
  // no separate removal is reported for it.
  node.reset();
  UI_Node::SetNodeListener(nullptr);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"n+4", "n-4", "n+5", "n dies"}));
}
