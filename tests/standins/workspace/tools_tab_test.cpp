// Tools tabs: the tool column added through the tool map, the active tool, tool images, the
// workspace popup and the options view.
#include <gtest/gtest.h>

#include <set>

#include "zelui/testing.h"
#include "zelworkspace/Manager.h"
#include "zelworkspace/testing.h"

using zelworkspace::Workspace;
using zelworkspace::sharedui::Tool;
using zelworkspace::sharedui::ToolMap;
using zelworkspace::sharedui::ToolPictureButton;
using zelworkspace::sharedui::ToolPictureButtonP;
using zelworkspace::sharedui::ToolsTab;
namespace wstest = zelworkspace::testing;

namespace {

// Resources that hold nothing, and an image cache that makes the images whose names it knows.
using NoResources = zelui::resources::ResourceManager;
// Only names listed in `names` get a 16 by 16 image. Any other name returns nullptr, which is how
// the drawing test makes a tool whose image is missing.
struct KnownImages : zelui::resources::LimnerImageResourceCache {
  std::set<zelcore::UTF16String> names;
  limner::ImageP GetImage(const zelui::resources::ResourceManager&, limner::SupplierInterface*,
                          const zelcore::UTF16String& name, int) override {
    return names.count(name) ? limner::ImageP(new limner::ImageInterface(name, 16, 16)) : nullptr;
  }
};

// Provides two workspace names for the popup. No builder is ever returned.
struct TwoWorkspaces : zelworkspace::WorkspaceProviderBase {
  void GetWorkspaces(std::vector<zelcore::UTF16String>& names) override {
    names.push_back(u"Default");
    names.push_back(u"Editing");
  }
  zelworkspace::WorkspaceBuilder* GetWorkspaceBuilder(const zelcore::UTF16String&, Workspace*) override {
    return nullptr;
  }
};

// The members are declared in the order the manager needs: `workspace` and `provider` are
// constructed before `manager` takes their addresses. Members are destroyed in reverse, so `map`
// and then `tab` go before the manager and the workspace they were given.
class ToolsTabTest : public ::testing::Test {
 protected:
  // The manager is initialized before the tab is constructed with it.
  ToolsTabTest() : manager(&workspace, u"u", u"m", u"f", &provider, false) {
    manager.Initialize();
    tab = new ToolsTab(&manager, &workspace, workspace.GetMainFrame(), true, "Tools", u"Tools", nullptr, true, nullptr);
  }

  // The local holder ends on return. The returned raw pointer therefore relies on what the map and
  // the tab keep of the button.
  ToolPictureButton* AddTool(int id, const char* image = "none") {
    const ToolPictureButtonP button(
        new ToolPictureButton(id, new Tool(id, u"Tool", image), &resources, &images, true));
    map.AddButtonToToolTab(button, tab.get());
    return button.get();
  }

  Workspace workspace;
  TwoWorkspaces provider;
  zelworkspace::Manager manager;
  NoResources resources;
  KnownImages images;
  boost::intrusive_ptr<ToolsTab> tab;
  ToolMap map;
};

}  // namespace

// The popup starts with the provider's two names, selects the first, and uses the default width.
TEST_F(ToolsTabTest, ThePopupListsTheWorkspacesAndKeepsItsWidth) {
  wstest::WorkspacePopupState popup = wstest::WorkspacePopup(*tab);
  EXPECT_EQ(popup.items, (std::vector<zelcore::UTF16String>{u"Default", u"Editing"}));
  EXPECT_EQ(popup.chosen, u"Default");
  EXPECT_EQ(popup.width, ToolsTab::kDefaultWorkspacePopupWidth);
  EXPECT_TRUE(popup.shown);
  EXPECT_FALSE(popup.disabled);

  // The new width is checked both in the state the popup reports and in the popup node's own
  // rectangle.
  tab->SetWorkspacePopupWidth(tab->GetWorkSpacePopupWidth() + 50.0f);
  tab->GetWorkspacePopup()->UI_SetDisabled(true);
  popup = wstest::WorkspacePopup(*tab);
  EXPECT_EQ(popup.width, ToolsTab::kDefaultWorkspacePopupWidth + 50.0f);
  EXPECT_EQ(tab->GetWorkspacePopup()->UI_GetLocalRectF(false).width, popup.width);
  EXPECT_TRUE(popup.disabled);

  AddTool(1);
  // While the popup shows, the tool column starts 22 units down. Hiding the popup moves the column
  // up to 0.
  EXPECT_EQ(wstest::ToolButtons(*tab)[0].rect.top, 22.0f) << "below the popup";
  tab->ShowWorkspacePopup(false);
  EXPECT_FALSE(wstest::WorkspacePopup(*tab).shown);
  EXPECT_EQ(wstest::ToolButtons(*tab)[0].rect.top, 0.0f) << "the column moves up";

  // A tab built without a manager has nothing to list. `hold` owns the tab so that it is released
  // at the end of the test.
  const ToolsTab* managerless =
      new ToolsTab(nullptr, &workspace, nullptr, false, "T", u"T", nullptr, false, nullptr);
  const boost::intrusive_ptr<const ToolsTab> hold(managerless);
  EXPECT_TRUE(wstest::WorkspacePopup(*managerless).items.empty());
}

// Tools and separators are stacked top to bottom, and the tab snaps only to the size of the whole
// column.
TEST_F(ToolsTabTest, ToolsAndSeparatorsFormAColumnThatSnapsWhole) {
  AddTool(1);
  tab->AddSeparator();
  AddTool(2);
  tab->ShowWorkspacePopup(false);
  // Each tool is 20 by 10. Tool 1 takes 0 to 10 and the separator the next 6, so tool 2 starts at
  // 16. The single snap size is therefore 20 wide and 16 + 10 = 26 high.
  tab->SetToolWidthHeight(20, 10);
  const auto column = wstest::ToolButtons(*tab);
  ASSERT_EQ(column.size(), 3u);
  EXPECT_EQ(column[0].toolId, 1);
  EXPECT_EQ(column[0].label, "Tool");
  EXPECT_TRUE(column[1].separator);
  EXPECT_EQ(column[2].rect, (zelcore::RectF32{0, 16, 20, 10}));
  EXPECT_EQ(wstest::SnapSizes(*tab), (std::vector<zelcore::PointT<int>>{{20, 26}}));
  EXPECT_TRUE(tab->UI_SupportsLimner());
}

// Each handler records the active id at the moment it is told. This shows that the tab switched
// before the notice went out.
TEST_F(ToolsTabTest, ActivatingAToolMakesItTheOnlyActiveOneBeforeItTells) {
  EXPECT_EQ(tab->GetActiveToolID(), ToolsTab::kNoTool);
  ToolPictureButton* first = AddTool(1);
  ToolPictureButton* second = AddTool(2);
  std::vector<int> told;
  for (ToolPictureButton* button : {first, second})
    button->NotifyWhenChanged([&](const zelui::controls::UI_ControlChangedMessage&) {
      told.push_back(tab->GetActiveToolID());
    });

  // Tool 1 is reached through the map lookup rather than the returned pointer. The repeated
  // activation of tool 2 still sends a notice.
  map.GetToolButtonFromToolID(1)->ActivateButton();
  second->ActivateButton();
  second->ActivateButton();
  EXPECT_EQ(told, (std::vector<int>{1, 2, 2})) << "told after the change, also when it was active already";
  EXPECT_EQ(tab->GetActiveToolID(), 2);
  // The previously active id is the tool that was active before the last change, not before the
  // repeated activation.
  EXPECT_EQ(tab->GetPreviouslyActiveToolID(), 1);
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(second->IsActive());
}

// Two buttons with id 7 both stay in the column, and the map answers with the one added last. An
// id no button has gives nullptr.
TEST_F(ToolsTabTest, ADuplicateIdKeepsBothButtonsAndTheMapFindsTheNewest) {
  ToolPictureButton* older = AddTool(7);
  ToolPictureButton* newer = AddTool(7);
  EXPECT_NE(older, newer);
  EXPECT_EQ(map.GetToolButtonFromToolID(7), newer);
  EXPECT_EQ(wstest::ToolButtons(*tab).size(), 2u);
  EXPECT_EQ(map.GetToolButtonFromToolID(8), nullptr);
  // A null button is ignored and adds nothing to the column.
  map.AddButtonToToolTab(nullptr, tab.get());
  EXPECT_EQ(wstest::ToolButtons(*tab).size(), 2u);
}

// Only a mouse down on an enabled button activates it. A mouse up, or a down on a disabled button,
// leaves it inactive and the tab's active id unchanged.
TEST_F(ToolsTabTest, AMouseDownActivatesAnEnabledToolOnly) {
  struct Row {
    const char* name;
    int action;
    bool disabled;
    bool activates;
  };
  for (const Row& row : {Row{"mouse down", zelui::ui::kMouseDown, false, true},
                         Row{"mouse up", zelui::ui::kMouseUp, false, false},
                         Row{"disabled", zelui::ui::kMouseDown, true, false}}) {
    // The id is the current column size plus one, which gives rows 1, 2 and 3 distinct ids. For
    // example, the first row starts with 0 buttons and uses id 1.
    ToolPictureButton* button = AddTool(static_cast<int>(wstest::ToolButtons(*tab).size()) + 1);
    button->SetDisabled(row.disabled);
    zelui::ui::MouseEvent event;
    event.action = row.action;
    zelui::testing::InjectMouseEvent(*button, event);
    EXPECT_EQ(button->IsActive(), row.activates) << row.name;
    EXPECT_EQ(tab->GetActiveToolID() == button->GetToolID(), row.activates) << row.name;
  }
}

TEST_F(ToolsTabTest, EachToolDrawsItsImageAndAMissingImageDrawsNothing) {
  images.names = {u"pen"};
  AddTool(1, "missing");
  AddTool(2, "pen");
  const wstest::PanelDrawing drawing = wstest::DrawTabPanel(*tab);
  // The tool whose image is "missing" adds no entry to the log. Only "pen" is drawn, at 0,54.
  EXPECT_EQ(drawing.contextLog, (std::vector<std::string>{"DrawImage pen at 0,54 factor 1"}));
  EXPECT_EQ(drawing.ownDraws, 1);

  // This button has no resource manager. Once added directly to the tab, it leaves the log at the
  // single "pen" entry.
  const ToolPictureButtonP loose(new ToolPictureButton(3, new Tool(3, u"x", "pen"), nullptr, &images, false));
  tab->AddToolButton(loose.get());
  EXPECT_EQ(wstest::DrawTabPanel(*tab).contextLog.size(), 1u) << "a button without resources draws nothing";
}

// The options view is placed under the tool column, at a top of 54 here.
TEST_F(ToolsTabTest, TheOptionsViewGoesBelowTheColumn) {
  const boost::intrusive_ptr<zelui::ui::UI_SubView> options(new zelui::ui::UI_SubView());
  options->UI_SetLocalRectF({0, 0, 10, 40});
  tab->SetPanelRect({0, 0, 64, 300});
  AddTool(1);
  // A width of -1 makes the view as wide as the tab (64). A positive width such as 30 is used as
  // given.
  tab->SetToolOptionsView(options.get(), -1.0f);
  EXPECT_EQ(tab->GetToolOptionsView(), options.get());
  EXPECT_EQ(options->UI_GetLocalRectF(false), (zelcore::RectF32{0, 54, 64, 40})) << "as wide as the tab";
  tab->SetToolOptionsView(options.get(), 30.0f);
  EXPECT_EQ(options->UI_GetLocalRectF(false).width, 30.0f);
  // Setting nullptr detaches the earlier view from the tab.
  tab->SetToolOptionsView(nullptr, -1.0f);
  EXPECT_EQ(options->UI_GetParentNode(), nullptr);
}

// The change message may close the tools tab that shows the button: the button is held while it
// tells, and the tab dies when the workspace lets it go.
TEST(ToolsTabLifetime, AChangeHandlerMayCloseTheTab) {
  Workspace workspace;
  // Makes a tools tab with no manager, registered under the "Tools" type.
  struct Creator : zelworkspace::TabCreator {
    Creator() : TabCreator("Tools") {}
    zelworkspace::TabPanelP CreateTabPanel(Workspace* w, zelworkspace::WorkspaceFrameBase* f) override {
      return new ToolsTab(nullptr, w, f, true, "Tools", u"Tools", nullptr, true, nullptr);
    }
  };
  workspace.RegisterTabCreator(std::make_unique<Creator>());
  // Toggling the toolbar opens the tab, and it is then looked up by type. A failed toggle leaves
  // `tab` null and stops the test.
  auto* tab = dynamic_cast<ToolsTab*>(zelworkspace::WorkspaceUtils::ToggleToolbarTabState(&workspace, "Tools")
                                          ? workspace.FindFirstTabOfType("Tools")
                                          : nullptr);
  ASSERT_NE(tab, nullptr);
  // The id is kept because `tab` may be destroyed by the handler below, after which only the id is
  // safe to use.
  const std::int32_t id = tab->GetID();
  ToolMap map;
  const ToolPictureButtonP button(new ToolPictureButton(1, new Tool(1, u"t", "i"), nullptr, nullptr, true));
  map.AddButtonToToolTab(button, tab);
  // The handler closes the tab that shows the button while the button is still sending its notice.
  button->NotifyWhenChanged([&](const zelui::controls::UI_ControlChangedMessage&) {
    zelworkspace::WorkspaceUtils::CloseTab(&workspace, workspace.FindTabFromTabPanelID(id));
  });
  button->ActivateButton();
  // After activation the tab is gone and the button is detached. The button is still active,
  // because the activation finished.
  EXPECT_EQ(workspace.FindTabFromTabPanelID(id), nullptr);
  EXPECT_EQ(button->UI_GetParentNode(), nullptr);
  EXPECT_TRUE(button->IsActive());
}
