// The test side of the workspace framework stand-in (zelworkspace/testing.h).
#include "Records.h"
#include "os/Window.h"
#include "zelui/testing.h"
#include "zelui/ui/DispatchHold.h"
#include "zelworkspace/testing.h"

namespace zelworkspace::testing {

namespace {

// A recording surface that may refuse every rectangle it is asked about.
class TestSurface : public limner::SurfaceInterface {
 public:
  // Whether the surface refuses is fixed when it is built.
  TestSurface(int width, int height, bool refuse) : SurfaceInterface(width, height), mRefuse(refuse) {}
  bool IsWithinClipBounds(const limner::Rect32& rect) const override {
    // Refusing answers false for every rectangle; otherwise the base surface's clip decides.
    return !mRefuse && SurfaceInterface::IsWithinClipBounds(rect);
  }

 private:
  bool mRefuse;
};

}  // namespace

std::vector<LivePanel> LivePanels() {
  std::vector<LivePanel> panels;
  for (const TabPanel* panel : LiveTabPanels()) {
    const Workspace* workspace = panel->GetWorkspace();
    // Held only when the workspace's own lookup by the panel's id yields this very panel; whether
    // it is shown is asked only then.
    const bool held = workspace != nullptr && workspace->FindTabFromTabPanelID(panel->GetID()) == panel;
    panels.push_back({panel->GetID(), panel->GetTabType(), workspace, held,
                      held && workspace->IsTabPanelShown(panel)});
  }
  return panels;
}

bool FireMouseEvent(TabPanel& panel, const zelui::ui::MouseEvent& event) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  // A panel with no workspace gets the event without any touch.
  if (Workspace* workspace = panel.GetWorkspace()) workspace->TouchTabPanel(&panel);
  return zelui::testing::InjectMouseEvent(panel, event);
}

void FireSizeChanged(TabPanel& panel, const zelui::ui::RectF& rect) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  panel.SetPanelRect(rect);
}

bool FireTimer(TabPanel& panel, int timerId) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  // Goes straight to the notify functions, not DispatchTimer, so an id with no installed timer
  // still reaches them.
  return panel.UI_DoTimerNotify(timerId);
}

void FireOrientationChanged(TabPanel& panel, bool vertical) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  panel.NotifyOrientationChanged(vertical);
}

zelui::utility::OS_MenuP FirePopulateFlyout(TabPanel& panel) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  // A fresh menu on each call, so only this panel's entries are in it.
  zelui::utility::OS_MenuP menu = zelui::utility::CreateOSMenu();
  panel.PopulateFlyoutMenu(menu);
  return menu;
}

void FireFlyoutCommand(TabPanel& panel, int itemId) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  panel.DoFlyoutMenuCommand(itemId);
}

std::vector<zelcore::PointT<int>> SnapSizes(TabPanel& panel) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  std::vector<zelcore::PointT<int>> sizes;
  panel.DoGetSnapSizes(sizes);
  return sizes;
}

PanelDrawing DrawTabPanel(TabPanel& panel, const PanelDrawRequest& request) {
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(&panel);
  // A local supplier builds the clip path and serves the drawing context.
  limner::SupplierInterface supplier;
  const limner::SurfaceP surface(new TestSurface(request.width, request.height, request.refuse));
  if (request.clip) {
    const limner::PathP path = supplier.CreatePath();
    path->AddRect(*request.clip);
    surface->Clip(path, true);
  }
  // Both counts are taken before drawing, so only what this draw adds is read.
  const std::size_t logStart = zelui::testing::DrawingLog().NextNumber();
  const int drawsBefore = zelui::testing::Record(panel).draws;
  PanelDrawing drawing;
  {
    // The context lives only for the draw; its own log is copied out before it goes.
    limner::Limner context(&supplier, surface.get());
    panel.UI_DoDraw(context);
    drawing.contextLog = context.Log();
  }
  // Counts the own UI_Draw runs of this draw: 3 before and 4 after gives 1, and a draw hook that
  // answers true leaves 0.
  drawing.ownDraws = zelui::testing::Record(panel).draws - drawsBefore;
  // Keeps only this surface's lines, the prefix cut off: for surface 5 the prefix is "#5 ".
  const std::string prefix = "#" + std::to_string(surface->Number()) + " ";
  for (const std::string& line : zelui::testing::DrawingLog().Since(logStart))
    if (line.compare(0, prefix.size(), prefix) == 0) drawing.surfaceLog.push_back(line.substr(prefix.size()));
  return drawing;
}

std::vector<ToolButtonState> ToolButtons(const sharedui::ToolsTab& tab) {
  std::vector<ToolButtonState> states;
  for (const zelui::ui::UI_NodeP& item : tab.GetToolItems()) {
    ToolButtonState state;
    state.rect = item->UI_GetLocalRectF(false);
    state.disabled = item->UI_IsDisabled();
    // Any item that is not a picture button is reported as a separator.
    if (const auto* button = dynamic_cast<const sharedui::ToolPictureButton*>(item.get())) {
      state.toolId = button->GetToolID();
      // Without a tool the label and image stay empty.
      if (const sharedui::Tool* tool = button->GetTool()) {
        state.label = zelcore::UTF16to8(tool->GetLabel());
        state.image = tool->GetImageName();
      }
      state.active = button->IsActive();
    } else {
      state.separator = true;
    }
    states.push_back(std::move(state));
  }
  return states;
}

WorkspacePopupState WorkspacePopup(const sharedui::ToolsTab& tab) {
  const zelui::controls::UI_Popup* popup = tab.GetWorkspacePopup();
  WorkspacePopupState state;
  state.width = tab.GetWorkSpacePopupWidth();
  state.shown = popup->UI_IsShown();
  state.disabled = popup->UI_IsDisabled();
  state.items = popup->GetItems();
  state.chosen = popup->GetValueString();
  return state;
}

bool HideTabPanel(Workspace& workspace, TabPanel& panel) {
  // Find and Close are private and reached through the friend declaration; a panel the workspace
  // does not hold answers false.
  if (workspace.Find(&panel) == nullptr) return false;
  workspace.Close(&panel, true);
  return true;
}

std::optional<bool> LastToggleTabStateAnimateFlag() { return ToggleTabStateAnimateRecord(); }
// Back to nullopt, as before any toggle.
void ResetToggleTabStateRecord() { ToggleTabStateAnimateRecord().reset(); }

void SetMainWindowOnActiveSpace(Workspace& workspace, std::optional<bool> onActiveSpace) {
  // Without a main window nothing is set.
  if (TopLevelWindow* window = workspace.GetMainTopLevelWindow())
    window->GetPlatformWindow()->SetOnActiveSpace(onActiveSpace);
}

}  // namespace zelworkspace::testing
