/*
 * A tool palette panel that stacks its children in one column from the top: an optional workspace
 * popup, then tool buttons and dividers in the order they were added, then an optional options
 * view. A button that gets a mouse-down asks its parent tab to select it. The tab then sets that
 * button and clears every other button, and records the active and previous tool IDs. Each setter
 * re-runs Layout. Drawing follows the same order as Layout. ToolMap indexes buttons by tool ID and
 * can also put each one into a tab.
 */
#include "zelworkspace/ToolsTab.h"

#include <algorithm>
#include <cmath>

#include "zelui/ui/DispatchHold.h"
#include "zelworkspace/Manager.h"

namespace zelworkspace::sharedui {

namespace {

// Fixed row height of the workspace popup, used by Layout but left out of the snap height.
constexpr float kPopupHeight = 22.0f;
// Row height of any item that is not a tool button.
constexpr float kSeparatorHeight = 6.0f;

}  // namespace

Tool::~Tool() = default;

// The button.

ToolPictureButton::ToolPictureButton(int toolId, ToolP tool, const zelui::resources::ResourceManager* resources,
                                     zelui::resources::LimnerImageResourceCache* images, bool option)
    : mToolID(toolId), mTool(std::move(tool)), mResources(resources), mImages(images), mOption(option) {
  // Without a tool the button keeps whatever image base name the picture button starts with.
  if (mTool) SetImageBaseName(mTool->GetImageName());
}

ToolPictureButton::~ToolPictureButton() = default;

void ToolPictureButton::ActivateButton() {
  // The handle stays alive until the method returns, across the tab's reselection and the message
  // below.
  const zelui::ui::UI_NodeP hold = zelui::ui::HoldDuringDispatch(this);
  // Inside a ToolsTab the tab sets this button and clears its siblings; in any other parent the
  // button only sets itself.
  if (auto* tab = dynamic_cast<ToolsTab*>(UI_GetParentNode()))
    tab->ToolActivated(this);
  else
    SetValue(true);
  // Sent on both paths, after the value has changed.
  SendValueChangedMessage();
}

void ToolPictureButton::UI_Draw(limner::Limner& context) {
  UI_PictureButton::UI_Draw(context);
  // With no tool, resource manager or image cache, only the base picture button is drawn.
  if (!mTool || mResources == nullptr || mImages == nullptr) return;
  const limner::ImageP image =
      mImages->GetImage(*mResources, context.GetSupplier(), zelcore::UTF8to16(mTool->GetImageName()), 1);
  if (!image) return;
  const zelui::ui::RectF rect = UI_GetLocalRectF(false);
  // The tool image is drawn at scale 1 over the base drawing, anchored at the button's top-left
  // corner.
  context.DrawImage(*image, limner::PointF32{rect.left, rect.top}, 1.0f);
}

bool ToolPictureButton::UI_HandleMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) {
  // Only a mouse-down on an enabled button is handled here; every other event goes to the base
  // class.
  if (event.action != zelui::ui::kMouseDown || UI_IsDisabled())
    return UI_PictureButton::UI_HandleMouseEvent(target, event);
  // Activation happens on press, not release, and the event is consumed.
  ActivateButton();
  return true;
}

// The tab.

ToolsTab::ToolsTab(Manager* workspaceManager, Workspace* workspace, WorkspaceFrameBase* frame, bool firstOption,
                   const std::string& tabType, const zelcore::UTF16String& name, OSEventCallback osEventCallback,
                   bool secondOption, zelui::ui::UI_SubView* controlView)
    : TabPanel(workspace, frame, tabType, name, firstOption, secondOption, std::move(osEventCallback)),
      mWorkspacePopup(new zelui::controls::UI_Popup(0, false)) {
  // Without a manager the popup has no items and no selection.
  if (workspaceManager != nullptr) {
    for (const zelcore::UTF16String& workspaceName : workspaceManager->GetWorkspaceNames())
      mWorkspacePopup->AddItem(workspaceName);
    mWorkspacePopup->SetValueString(workspaceManager->GetCurrentWorkspaceName(), false);
  }
  // The popup is a child but is not in mItems, so Layout places it apart from the tools.
  UI_GetContainer().ChildPushBack(mWorkspacePopup.get());
  // A width of -1 makes the options view as wide as the tab (see Layout).
  if (controlView != nullptr) SetToolOptionsView(controlView, -1.0f);
  Layout();
}

ToolsTab::~ToolsTab() = default;

void ToolsTab::AddSeparator() {
  const zelui::ui::UI_NodeP separator(new zelui::controls::UI_Divider());
  UI_GetContainer().ChildPushBack(separator.get());
  // Kept in mItems so the divider stays alive and is laid out at kSeparatorHeight.
  mItems.push_back(separator);
  Layout();
}

void ToolsTab::AddToolButton(ToolPictureButton* button) {
  // A null button, or one the container refuses, is left out of mItems and not laid out.
  if (button == nullptr || !UI_GetContainer().ChildPushBack(button)) return;
  mItems.emplace_back(button);
  Layout();
}

void ToolsTab::ToolActivated(ToolPictureButton* button) {
  // Every tool button in the tab becomes set only if it is the pressed one; dividers are skipped.
  for (const zelui::ui::UI_NodeP& item : mItems)
    if (auto* other = dynamic_cast<ToolPictureButton*>(item.get())) other->SetValue(other == button);
  // Pressing the active tool again leaves both IDs unchanged, so mPreviousToolID names the tool
  // that was active before the last real change.
  if (button->GetToolID() != mActiveToolID) {
    mPreviousToolID = mActiveToolID;
    mActiveToolID = button->GetToolID();
  }
}

void ToolsTab::SetToolWidthHeight(float width, float height) {
  mToolWidth = width;
  mToolHeight = height;
  Layout();
}

void ToolsTab::SetToolOptionsView(zelui::ui::UI_SubView* view, float width) {
  // The old view is taken off the container before the new one is attached.
  if (mOptionsView) UI_GetContainer().ChildRemove(mOptionsView.get());
  mOptionsView = view;
  mOptionsViewWidth = width;
  // A view the container refuses is dropped rather than laid out.
  if (mOptionsView && !UI_GetContainer().ChildPushBack(mOptionsView.get())) mOptionsView.reset();
  Layout();
}

void ToolsTab::ShowWorkspacePopup(bool show) {
  mWorkspacePopup->UI_Show(show);
  Layout();
}

void ToolsTab::SetWorkspacePopupWidth(float width) {
  mWorkspacePopupWidth = width;
  Layout();
}

// Worked example with the popup shown, tool height 30 and items [button, divider, button]: popup
// 0–22, button 22–52, divider 52–58, button 58–88, options view from 88. Every item uses
// mToolWidth.
void ToolsTab::Layout() {
  float top = 0;
  if (mWorkspacePopup->UI_IsShown()) {
    mWorkspacePopup->UI_SetLocalRectF({0, top, mWorkspacePopupWidth, kPopupHeight});
    top += kPopupHeight;
  }
  for (const zelui::ui::UI_NodeP& item : mItems) {
    // Anything that is not a ToolPictureButton counts as a separator.
    const bool separator = dynamic_cast<ToolPictureButton*>(item.get()) == nullptr;
    const float height = separator ? kSeparatorHeight : mToolHeight;
    item->UI_SetLocalRectF({0, top, mToolWidth, height});
    top += height;
  }
  if (mOptionsView) {
    // A negative stored width means the tab's current width. The view's own height is kept.
    const float width = mOptionsViewWidth < 0 ? UI_GetLocalRectF(false).width : mOptionsViewWidth;
    mOptionsView->UI_SetLocalRectF({0, top, width, mOptionsView->UI_GetLocalRectF(false).height});
  }
}

void ToolsTab::UI_SizeChanged(const zelui::ui::RectF& rect) {
  // Children are placed before the base class reacts to the new size.
  Layout();
  TabPanel::UI_SizeChanged(rect);
}

// Reports one size: mToolWidth rounded, with a height that sums only the items. The popup and
// options view are not counted, so three 30-high buttons and a divider give 96.
void ToolsTab::DoGetSnapSizes(std::vector<zelcore::PointT<int>>& sizes) {
  float height = 0;
  for (const zelui::ui::UI_NodeP& item : mItems)
    height += dynamic_cast<ToolPictureButton*>(item.get()) != nullptr ? mToolHeight : kSeparatorHeight;
  sizes.push_back({static_cast<int>(std::lround(mToolWidth)), static_cast<int>(std::lround(height))});
}

void ToolsTab::UI_Draw(limner::Limner& context) {
  TabPanel::UI_Draw(context);
  // The children drawn are those of the tab when drawing began; one may go meanwhile.
  std::vector<zelui::ui::UI_NodeP> parts;
  // A hidden popup is left out. Items and the options view are checked for visibility in the loop
  // below.
  if (mWorkspacePopup->UI_IsShown()) parts.emplace_back(mWorkspacePopup.get());
  parts.insert(parts.end(), mItems.begin(), mItems.end());
  if (mOptionsView) parts.emplace_back(mOptionsView.get());
  for (const zelui::ui::UI_NodeP& part : parts)
    if (part->UI_IsShown()) part->UI_DoDraw(context);
}

// The map.

void ToolMap::AddButtonToToolTab(const ToolPictureButtonP& button, ToolsTab* tab) {
  if (!button) return;
  mButtons[button->GetToolID()] = button;
  if (tab != nullptr) tab->AddToolButton(button.get());
}

ToolPictureButton* ToolMap::GetToolButtonFromToolID(int toolId) const {
  const auto it = mButtons.find(toolId);
  return it == mButtons.end() ? nullptr : it->second.get();
}

}  // namespace zelworkspace::sharedui
