// The layout-description library stand-in: scripts that give a root, a root without layout or
// nothing; modal runs that replay queued actions and close cancelled when they run dry; buttons
// that send their actions; roots that outlive what gives them back only while they run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "zelpelltova/Tova.h"
#include "zelpelltova/testing.h"
#include "zelui/controls/Controls.h"
#include "zelui/NodeManager.h"
#include "zelui/ui/OS_Window.h"

namespace pt = zelpelltova::testing;
using zelpelltova::any_regular_t;
using zelpelltova::name_t;
using zelpelltova::tova_root_t;

namespace {

const char* const kLogin =
    "# the sign-in dialog\r\n"
    "dialog Sign in to the service\r\n"
    "\r\n"
    "layout\r\n"
    "  text intro Who are you?\r\n"
    "  edit user guest\r\n"
    "  checkbox remember Remember me\r\n"
    "  button ok do_ok OK\r\n"
    "  button cancel do_cancel Cancel\r\n"
    "  button more show_more\r\n"
    "end\r\n";

// A holder that closes its dialog the way the layout dialogs do (do_ok accepts, do_cancel
// cancels) and logs what reaches its hooks.
class Holder : public zelpelltova::UI_Tova {
 public:
  Holder() : UI_Tova(nullptr, nullptr) {
    // Logs "action <name>", plus " <text>" when the value casts to a string, then calls the
    // onAction hook before any close. This lets a hook change the title, send another button or
    // release the root first.
    SetActionHandler([this](const name_t& action, const any_regular_t& value) {
      std::string text;
      log.push_back("action " + action.str() + (value.cast(text) ? " " + text : ""));
      if (onAction) onAction(action);
      // When the root has been given back, root is null and no close is attempted.
      auto* dialog = static_cast<zelui::ui::UI_Dialog*>(root ? root->GetNode() : nullptr);
      if (dialog && action == name_t("do_ok")) dialog->DefaultCloseOk();
      if (dialog && action == name_t("do_cancel")) dialog->DefaultCloseCancel();
    });
  }
  // Gives back the root the holder still points at; Release(nullptr) leaves the live count
  // unchanged, as 367 checks.
  ~Holder() override { Release(root); }

  bool Initialize() override {
    // The runs test expects depth 1 here, so Initialize is called once the dialog is already
    // modal.
    log.push_back("initialize, modal depth " + std::to_string(zelui::ui::UI_NodeManager::Get()->GetModalWindows().size()));
    return true;
  }
  void Destruction() override { log.push_back("destruction"); }
  // The expected logs put "closed" after every delivered action.
  void SetupPostCloseCallback() override { log.push_back("closed"); }

  tova_root_t* Parse(const std::string& script) {
    std::istringstream in(script);
    // Replaces root without releasing the previous one; the test at 363 relies on this to have two
    // live roots.
    root = ParseTovaScript(in, sheet);
    return root;
  }

  tova_root_t* root = nullptr;
  // Receives cells only for value-holding controls: the checkbox and the edit in kLogin.
  std::shared_ptr<zelpelltova::sheet_t> sheet = std::make_shared<zelpelltova::sheet_t>();
  std::vector<std::string> log;
  std::function<void(const name_t&)> onAction;
};

// Each action carries an empty value, so the handler logs just "action <name>".
std::vector<pt::TovaAction> Actions(std::vector<std::string> names) {
  std::vector<pt::TovaAction> actions;
  for (auto& name : names) actions.push_back({name, any_regular_t()});
  return actions;
}

}  // namespace

TEST(TovaScripts, ReadIntoADialogOfNamedControls) {
  Holder holder;
  tova_root_t* root = holder.Parse(kLogin);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetLayout(), nullptr);
  auto* dialog = dynamic_cast<zelui::ui::UI_Dialog*>(root->GetNode());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), u"Sign in to the service");
  EXPECT_EQ(root->GetContainer()->UI_GetParentNode(), dialog) << "the controls' container is the dialog's";
  // Six children, one per control in kLogin's layout block.
  EXPECT_EQ(root->GetContainer()->UI_GetContainer().ChildSize(), 6);

  auto* edit = dynamic_cast<zelui::controls::UI_TextEdit*>(holder.GetUINodePtr("user"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetStringValue(), u"guest");
  auto* ok = dynamic_cast<zelui::controls::UI_TextButton*>(holder.GetUINodePtr("ok"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetLabelText(), u"OK");
  EXPECT_EQ(ok->UI_GetNodeID(), "ok");
  EXPECT_NE(dynamic_cast<zelui::controls::UI_Checkbox*>(holder.GetUINodePtr("remember")), nullptr);
  EXPECT_NE(dynamic_cast<zelui::controls::UI_StaticText*>(holder.GetUINodePtr("intro")), nullptr);
  EXPECT_EQ(holder.GetUINodePtr("nobody"), nullptr);

  // Buttons and static text get no cell, so reading "ok" gives an empty value.
  EXPECT_EQ(holder.sheet->count(), 2u) << "a cell for the checkbox and one for the edit";
  bool remember = true;
  EXPECT_TRUE(holder.sheet->get(name_t("remember")).cast(remember));
  // A checkbox cell starts false.
  EXPECT_FALSE(remember);
  std::string user;
  EXPECT_TRUE(holder.sheet->get(name_t("user")).cast(user));
  EXPECT_EQ(user, "guest");
  EXPECT_TRUE(holder.sheet->get(name_t("ok")).empty());
}

TEST(TovaScripts, WithoutDialogOrLayoutOrReadableLines) {
  struct Row {
    const char* name;
    const char* script;
    bool root, layout;
  };
  // A root needs a dialog line, even when a layout is present. The dialog line may follow the
  // block and may lack a title. Any malformed line, duplicate name, repeated line or block, or
  // unclosed block yields no root at all.
  const Row rows[] = {
      {"empty", "", false, false},
      {"only a layout", "layout\nbutton ok do_ok OK\nend\n", false, false},
      {"dialog without layout", "dialog Just a title\n", true, false},
      {"dialog without title", "layout\nend\ndialog\n", true, true},
      {"unknown word", "dialog T\nwindow\n", false, false},
      {"control outside the block", "dialog T\nbutton ok do_ok\n", false, false},
      {"unknown control", "dialog T\nlayout\nslider s\nend\n", false, false},
      {"control without name", "dialog T\nlayout\ncheckbox\nend\n", false, false},
      {"button without action", "dialog T\nlayout\nbutton ok\nend\n", false, false},
      {"name used twice", "dialog T\nlayout\ntext a\nedit a\nend\n", false, false},
      {"second dialog line", "dialog T\ndialog U\n", false, false},
      {"second block", "dialog T\nlayout\nend\nlayout\nend\n", false, false},
      {"block left open", "dialog T\nlayout\ntext a\n", false, false},
      {"end outside a block", "dialog T\nend\n", false, false},
      {"words after layout", "dialog T\nlayout now\nend\n", false, false},
  };
  for (const Row& row : rows) {
    Holder holder;
    tova_root_t* root = holder.Parse(row.script);
    EXPECT_EQ(root != nullptr, row.root) << row.name;
    if (root) {
      EXPECT_EQ(root->GetLayout() != nullptr, row.layout) << row.name;
    }
  }
  // Every Holder here has been destroyed, so roots from both kept and failed parses are all gone.
  EXPECT_EQ(pt::LiveLayoutRoots(), 0);
}

TEST(TovaRuns, ReplayQueuedActionsUntilTheDialogCloses) {
  struct Row {
    const char* name;
    bool queued;
    std::vector<std::string> actions;
    std::vector<std::string> delivered;
    int response;
    bool dry;
  };
  // closedWhenDry is true when the queue ran out before the dialog closed, which ends it with
  // response 0. Nothing queued and an empty list behave alike. Actions queued after the closing
  // one are dropped.
  const Row rows[] = {
      {"nothing queued", false, {}, {}, 0, true},
      {"an empty list", true, {}, {}, 0, true},
      {"ok", true, {"do_ok"}, {"do_ok"}, 1, false},
      {"actions after the close are not delivered", true, {"show_more", "do_cancel", "do_ok"},
       {"show_more", "do_cancel"}, 0, false},
      {"left open when the actions run out", true, {"show_more", "do_help"}, {"show_more", "do_help"}, 0, true},
  };
  for (const Row& row : rows) {
    pt::ResetTova();
    Holder holder;
    ASSERT_NE(holder.Parse(kLogin), nullptr);
    if (row.queued) pt::QueueTovaActions(Actions(row.actions));
    // The record expects exactly one evaluation, so Run itself adds none.
    holder.root->GetLayout()->evaluate(zelpelltova::evaluate_options_t::defaults, 0, 0);
    holder.root->Run();
    ASSERT_EQ(pt::TovaRuns().size(), 1u) << row.name;
    const pt::TovaRun& run = pt::TovaRuns()[0];
    EXPECT_EQ(run.actionsDelivered, row.delivered) << row.name;
    EXPECT_EQ(run.response, row.response) << row.name;
    EXPECT_EQ(run.closedWhenDry, row.dry) << row.name;
    EXPECT_EQ(run.evaluations, 1) << row.name;
    EXPECT_EQ(run.title, u"Sign in to the service") << row.name;
    ASSERT_EQ(run.controls.size(), 6u) << row.name;
    // Index 3 is the ok button, so controls are recorded in script order: intro, user, remember,
    // ok.
    EXPECT_EQ(run.controls[3].action, "do_ok") << row.name;
    EXPECT_EQ(run.controls[3].label, "OK") << row.name;
    // The handler saw exactly what was delivered: a dry close does not reach it.
    std::vector<std::string> expectedLog{"initialize, modal depth 1"};
    for (const auto& action : row.delivered) expectedLog.push_back("action " + action);
    expectedLog.push_back("closed");
    EXPECT_EQ(holder.log, expectedLog) << row.name;
    // After the run, no modal window remains and the dialog is hidden.
    EXPECT_TRUE(zelui::ui::UI_NodeManager::Get()->GetModalWindows().empty()) << row.name;
    EXPECT_FALSE(holder.root->GetNode()->UI_IsShown()) << row.name;
  }
}

TEST(TovaRuns, ValuesTitleChangesAndNestedButtonSends) {
  Holder holder;
  ASSERT_NE(holder.Parse(kLogin), nullptr);
  auto* dialog = static_cast<zelui::ui::UI_Dialog*>(holder.root->GetNode());
  // A handler that makes the OK button send its action, from inside another action.
  holder.onAction = [&](const name_t& action) {
    if (action != name_t("show_more")) return;
    dialog->SetTitle(u"More");
    static_cast<zelui::controls::UI_Button*>(holder.GetUINodePtr("ok"))->SendValueChangedMessage();
  };
  // The typed action carries a string, so the handler logs it as "action typed abc" at log[1],
  // right after the initialize line.
  pt::QueueTovaActions({{"typed", any_regular_t(std::string("abc"))}, {"show_more", any_regular_t()}});
  holder.root->Run();
  ASSERT_EQ(pt::TovaRuns().size(), 1u);
  EXPECT_EQ(pt::TovaRuns()[0].actionsDelivered, (std::vector<std::string>{"typed", "show_more", "do_ok"}));
  EXPECT_EQ(pt::TovaRuns()[0].response, 1);
  // The title is recorded as it was at close, after the hook changed it.
  EXPECT_EQ(pt::TovaRuns()[0].title, u"More") << "the title it closed with";
  EXPECT_EQ(holder.log[1], "action typed abc");
}

TEST(TovaRoots, GivenBackRootsSendNothingAndGoWhenNothingHoldsThem) {
  boost::intrusive_ptr<zelui::ui::UI_Node> keptButton;
  {
    Holder holder;
    ASSERT_NE(holder.Parse(kLogin), nullptr);
    EXPECT_EQ(pt::LiveLayoutRoots(), 1);
    // Holds the "more" button past the life of its root.
    keptButton = holder.GetUINodePtr("more");
    // Given back from inside its own run: the root lives until the run ends.
    holder.onAction = [&](const name_t&) {
      // Releasing inside the run keeps the root until Run returns, but the queued do_ok is not
      // delivered and the response is 0.
      holder.Release(holder.root);
      holder.root = nullptr;
    };
    pt::QueueTovaActions(Actions({"show_more", "do_ok"}));
    tova_root_t* running = holder.root;
    running->Run();
    EXPECT_EQ(pt::LiveLayoutRoots(), 0) << "gone once its run ended";
    EXPECT_EQ(pt::TovaRuns()[0].actionsDelivered, (std::vector<std::string>{"show_more"}))
        << "a given-back root delivers nothing more";
    EXPECT_EQ(pt::TovaRuns()[0].response, 0);
    EXPECT_EQ(holder.GetUINodePtr("more"), nullptr) << "no current root";
    const auto logged = holder.log.size();
    static_cast<zelui::controls::UI_Button*>(keptButton.get())->SendValueChangedMessage();
    EXPECT_EQ(holder.log.size(), logged) << "a kept button of a gone root sends nothing";
    // Log is initialize, the one delivered action, then destruction.
    EXPECT_EQ(holder.log[2], "destruction");
  }
  // The holder is gone too; the button still sends nothing.
  static_cast<zelui::controls::UI_Button*>(keptButton.get())->SendValueChangedMessage();

  {
    Holder holder;
    holder.Parse(kLogin);
    // The second parse overwrites holder.root; the kLogin root stays live.
    holder.Parse("dialog second\n");
    EXPECT_EQ(pt::LiveLayoutRoots(), 2);
    holder.Release(nullptr);
    // Releasing the same root twice counts once, leaving the kLogin root.
    holder.Release(holder.root);
    holder.Release(holder.root);
    EXPECT_EQ(pt::LiveLayoutRoots(), 1) << "given back once";
    // With root cleared, ~Holder releases nothing itself, yet 373 expects the kLogin root gone, so
    // the base gives back roots it parsed.
    holder.root = nullptr;
  }
  EXPECT_EQ(pt::LiveLayoutRoots(), 0) << "a holder gives back the roots left";
}

TEST(TovaLayout, EvaluatePlacesControlsAndSizesTheDialog) {
  Holder holder;
  ASSERT_NE(holder.Parse("dialog T\nlayout\ntext a A\nbutton b go B\nend\n"), nullptr);
  zelpelltova::tova_t* layout = holder.root->GetLayout();
  layout->evaluate(zelpelltova::evaluate_options_t::defaults, 0, 0);
  // A 10 margin, width 200, height 20 and a gap of 8 put b at y 10 + 20 + 8 = 38.
  EXPECT_EQ(holder.GetUINodePtr("a")->UI_GetLocalRectF(), (zelui::ui::RectF{10, 10, 200, 20}));
  EXPECT_EQ(holder.GetUINodePtr("b")->UI_GetLocalRectF(), (zelui::ui::RectF{10, 38, 200, 20}));
  // Dialog width 10 + 200 + 10 = 220; height 38 + 20 + 10 = 68.
  EXPECT_EQ(holder.root->GetNode()->UI_GetLocalRectF(), (zelui::ui::RectF{0, 0, 220, 68}));
  layout->evaluate(zelpelltova::evaluate_options_t::defaults, 500, 10);
  // A requested width of 500 is taken, but a height of 10 below the content's 68 still gives 68.
  EXPECT_EQ(holder.root->GetNode()->UI_GetLocalRectF(), (zelui::ui::RectF{0, 0, 500, 68}));
  // Counts every evaluate call on this layout.
  EXPECT_EQ(layout->evaluation_count(), 2);
}

// The runs a test reads are kept up to their bound, the newest ones; a run that is the newest
// keeps its whole record when older ones were dropped before it ran.
TEST(TovaRuns, KeepTheNewestUpToTheirBound) {
  // Starts the record empty so exactly kTovaRunsBound + 5 runs are made.
  pt::ResetTova();
  for (std::size_t i = 0; i < pt::kTovaRunsBound + 5; ++i) {
    Holder holder;
    ASSERT_NE(holder.Parse(kLogin), nullptr);
    // Only the last run gets do_ok; every earlier run closes dry.
    if (i + 1 == pt::kTovaRunsBound + 5) pt::QueueTovaActions(Actions({"do_ok"}));
    holder.root->GetLayout()->evaluate(zelpelltova::evaluate_options_t::defaults, 0, 0);
    holder.root->Run();
  }
  ASSERT_EQ(pt::TovaRuns().size(), pt::kTovaRunsBound);
  EXPECT_EQ(pt::TovaRuns().back().actionsDelivered, std::vector<std::string>{"do_ok"});
  EXPECT_EQ(pt::TovaRuns().back().response, 1);
  // The five oldest runs were dropped, and the oldest one kept closed dry.
  EXPECT_TRUE(pt::TovaRuns().front().closedWhenDry);
}
