/*
 * Holds a workspace's tab panels by ID, each with a shown flag, along with one creator per tab
 * type and the focused and last-touched panel IDs. Opening a tab type first reuses a hidden panel
 * of that type; only if none exists does it ask the type's creator for a new one. Closing either
 * hides the panel or drops it, depending on the creator's HideWhenClosed. A creator that is
 * replaced or unregistered while a creation is running is parked in mRetiredCreators, and freed
 * when the outermost creation ends. Panel code can run during Show, Close and focus changes, so
 * those methods hold the panel and look it up again afterwards. WorkspaceUtils forwards to these
 * methods and returns false or null when given no workspace.
 */
#include "zelworkspace/Workspace.h"

#include "Records.h"

namespace zelworkspace {

namespace {

// Converts field by field to floats, keeping width and height as sizes rather than corners.
zelui::ui::RectF ToRectF(const zelui::ui::Rect32& rect) {
  return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.width),
          static_cast<float>(rect.height)};
}

}  // namespace

// A null supplier is replaced by a default DrawSupplier, and the main window is given that
// supplier's pointer.
Workspace::Workspace(std::unique_ptr<DrawSupplier> supplier)
    : mDrawSupplier(supplier ? std::move(supplier) : std::make_unique<DrawSupplier>()),
      mMainWindow(new TopLevelWindow(mDrawSupplier.get(), zelcore::UTF16String())),
      mMainFrame(mMainWindow.get()) {}

Workspace::~Workspace() {
  // Clearing focus first means no panel is reported as focused or last touched while teardown
  // runs.
  mFocused = mLastTouched = 0;
  // Every panel of this workspace forgets it, and its frame, before any is let go: a dying panel
  // that asks for its workspace finds none.
  for (TabPanel* panel : LiveTabPanels()) {
    if (panel->mWorkspace == this) panel->mWorkspace = nullptr;
    if (panel->mFrame == &mMainFrame) panel->mFrame = nullptr;
  }
  std::map<std::int32_t, Entry> panels;
  // Swapping first leaves mPanels empty, so any lookup made while children are removed finds
  // nothing.
  panels.swap(mPanels);
  for (const auto& held : panels)
    if (mMainWindow) mMainWindow->UI_GetContainer().ChildRemove(held.second.panel.get());
  // The panel references are released only after every panel has been detached from the window.
  panels.clear();
  mCreators.clear();
  mRetiredCreators.clear();
  // Detaches the supplier from the window before the members are destroyed.
  if (mMainWindow) mMainWindow->SetDrawSupplier(nullptr);
}

// Creators.

void Workspace::Retire(std::unique_ptr<TabCreator> creator) {
  // When no creation is running, the creator is not parked and is destroyed as the argument goes
  // out of scope.
  if (mCreating > 0) mRetiredCreators.push_back(std::move(creator));
}

void Workspace::RegisterTabCreator(std::unique_ptr<TabCreator> creator) {
  if (!creator) return;
  // Registering a type that is already registered replaces its creator; the old one is retired.
  std::unique_ptr<TabCreator>& slot = mCreators[creator->TabType()];
  std::unique_ptr<TabCreator> replaced = std::move(slot);
  slot = std::move(creator);
  Retire(std::move(replaced));
}

TabCreator* Workspace::FindCreator(const std::string& tabType) const {
  const auto it = mCreators.find(tabType);
  return it == mCreators.end() ? nullptr : it->second.get();
}

void Workspace::UnregisterTabCreator(const std::string& tabType) {
  const auto it = mCreators.find(tabType);
  if (it == mCreators.end()) return;
  std::unique_ptr<TabCreator> creator = std::move(it->second);
  mCreators.erase(it);
  Retire(std::move(creator));
}

// mCreating counts nested creations, because a creator may trigger another creation while it
// works.
TabPanelP Workspace::MakePanel(TabCreator& creator) {
  // The creator may replace or unregister itself while it works; it is kept until every creation
  // running is over.
  struct Creating {
    explicit Creating(Workspace& w) : workspace(w) { ++workspace.mCreating; }
    ~Creating() {
      // Only the outermost creation frees the parked creators.
      if (--workspace.mCreating > 0) return;
      std::vector<std::unique_ptr<TabCreator>> retired;
      // The list is emptied before the parked creators are destroyed at the end of this scope.
      retired.swap(workspace.mRetiredCreators);
    }
    Workspace& workspace;
  } creating(*this);
  return creator.CreateTabPanel(this, &mMainFrame);
}

// Panels.

const Workspace::Entry* Workspace::Find(const TabPanel* panel) const {
  // Matches by ID and also by pointer, so a panel that only shares an ID with a stored panel is
  // not found.
  if (panel == nullptr) return nullptr;
  const auto it = mPanels.find(panel->GetID());
  return it != mPanels.end() && it->second.panel.get() == panel ? &it->second : nullptr;
}

void Workspace::Show(std::int32_t id, const zelui::ui::Rect32* rect, bool takeFocus) {
  const auto it = mPanels.find(id);
  if (it == mPanels.end()) return;
  // This copy keeps the panel alive even if its own code closes it and erases the entry.
  const TabPanelP panel = it->second.panel;
  it->second.shown = true;
  // The panel is re-parented only when it is not already a child of the main window. With no main
  // window the panel stays where it is.
  if (mMainWindow && panel->UI_GetParentNode() != mMainWindow.get())
    mMainWindow->UI_GetContainer().ChildPushBack(panel.get());
  panel->UI_Show(true);
  // The panel's own code runs from here on and may close it.
  if (rect != nullptr) panel->SetPanelRect(ToRectF(*rect));
  // Checked again because the panel may have been hidden or closed by its own code since it was
  // shown.
  if (takeFocus && IsTabPanelShown(panel.get())) SetFocusedTabPanel(panel.get());
}

TabPanel* Workspace::CreateOrReanimateTab(const std::string& tabType, const zelui::ui::Rect32* rect,
                                          bool takeFocus) {
  std::int32_t id = 0;
  // Reuses the first hidden panel of this type, in ID order.
  for (const auto& held : mPanels)
    if (!held.second.shown && held.second.panel->GetTabType() == tabType) {
      id = held.first;
      break;
    }
  if (id == 0) {
    TabCreator* creator = FindCreator(tabType);
    if (creator == nullptr) return nullptr;
    const TabPanelP panel = MakePanel(*creator);
    if (!panel) return nullptr;
    id = panel->GetID();
    // The new entry starts hidden; Show marks it shown.
    mPanels.emplace(id, Entry{panel, false});
  }
  Show(id, rect, takeFocus);
  // Looked up again because Show may have closed the panel, in which case the result is null.
  return FindTabFromTabPanelID(id);
}

bool Workspace::CloseTab(TabPanel* panel) {
  if (Find(panel) == nullptr) return false;
  const TabCreator* creator = FindCreator(panel->GetTabType());
  // A type with no registered creator is dropped on close rather than hidden.
  Close(panel, creator != nullptr && creator->HideWhenClosed());
  return true;
}

void Workspace::Close(TabPanel* panel, bool hide) {
  // Keeps the panel alive after its entry is erased, until the focus change below is done.
  const TabPanelP hold(panel);
  const std::int32_t id = panel->GetID();
  if (hide) {
    // at() cannot throw here because callers reach this only for stored panels.
    mPanels.at(id).shown = false;
    panel->UI_Show(false);
  } else {
    mPanels.erase(id);
    if (mMainWindow) mMainWindow->UI_GetContainer().ChildRemove(panel);
    // Last-touched is cleared only when the panel is dropped; a hidden panel keeps it.
    if (mLastTouched == id) mLastTouched = 0;
  }
  // Focus is cleared whether the panel was hidden or dropped.
  if (mFocused == id) SetFocusedTabPanel(nullptr);
}

bool Workspace::ToggleTab(const std::string& tabType, bool takeFocus) {
  for (const auto& held : mPanels) {
    if (!held.second.shown || held.second.panel->GetTabType() != tabType) continue;
    // Only the first shown panel of the type is considered. If it refuses to close, nothing
    // changes and false is returned.
    if (!held.second.panel->AllowClose()) return false;
    return CloseTab(held.second.panel.get());
  }
  return CreateOrReanimateTab(tabType, nullptr, takeFocus) != nullptr;
}

// For one shown panel and one hidden panel of a type, this returns true and sets *hidden to true.
bool Workspace::IsTabShown(const std::string& tabType, bool* hidden) const {
  bool shown = false, kept = false;
  for (const auto& held : mPanels) {
    if (held.second.panel->GetTabType() != tabType) continue;
    (held.second.shown ? shown : kept) = true;
  }
  if (hidden != nullptr) *hidden = kept;
  return shown;
}

bool Workspace::IsTabPanelShown(const TabPanel* panel) const {
  const Entry* entry = Find(panel);
  return entry != nullptr && entry->shown;
}

TabPanel* Workspace::FindTabFromTabPanelID(std::int32_t id) const {
  const auto it = mPanels.find(id);
  return it == mPanels.end() ? nullptr : it->second.panel.get();
}

TabPanel* Workspace::FindFirstTabOfType(const std::string& tabType, const WorkspaceFrameBase* frame) const {
  for (const auto& held : mPanels) {
    const TabPanel* panel = held.second.panel.get();
    // A null frame matches any frame. The first match in ID order is returned, whether it is shown
    // or hidden.
    if (panel->GetTabType() == tabType && (frame == nullptr || panel->GetFrame() == frame))
      return held.second.panel.get();
  }
  return nullptr;
}

std::vector<TabPanel*> Workspace::GetTabPanels() const {
  std::vector<TabPanel*> panels;
  for (const auto& held : mPanels) panels.push_back(held.second.panel.get());
  return panels;
}

void Workspace::VisitTabs(TabVisitor& visitor) const {
  // The visitor may close tabs: it walks the tabs shown when the visit began, while they live.
  std::vector<TabPanelP> shown;
  for (const auto& held : mPanels)
    if (held.second.shown) shown.push_back(held.second.panel);
  for (const TabPanelP& panel : shown)
    if (!visitor.VisitTab(panel.get())) return;
}

// Focus.

TabPanel* Workspace::GetFocusedTabPanel() const {
  TabPanel* panel = FindTabFromTabPanelID(mFocused);
  // A focused panel that has since been hidden reports as no focus.
  return IsTabPanelShown(panel) ? panel : nullptr;
}

void Workspace::SetFocusedTabPanel(TabPanel* panel) {
  if (panel == nullptr) {
    mFocused = 0;
    OnTabPanelGainedFocus(nullptr);
    return;
  }
  // A panel that is hidden or does not belong to this workspace leaves focus unchanged.
  if (!IsTabPanelShown(panel)) return;
  const TabPanelP hold(panel);
  // Gaining focus also marks the panel as last touched.
  mFocused = mLastTouched = panel->GetID();
  OnTabPanelGainedFocus(panel);
}

TabPanel* Workspace::GetLastTouchedTabPanel() const { return FindTabFromTabPanelID(mLastTouched); }

void Workspace::TouchTabPanel(TabPanel* panel) {
  if (Find(panel) != nullptr) mLastTouched = panel->GetID();
}

void Workspace::CloseMainTopLevelWindow() {
  if (!mMainWindow) return;
  // The frame and the supplier are detached before the window is released. Later Show calls then
  // leave panels unparented.
  mMainFrame.SetTopLevelWindow(nullptr);
  mMainWindow->SetDrawSupplier(nullptr);
  mMainWindow.reset();
}

// The utilities: each does nothing, and answers false or null, without a workspace.

bool WorkspaceUtils::ToggleTabState(Workspace* workspace, const std::string& tabType, bool animate) {
  // The animate flag is recorded even when no workspace is given.
  testing::ToggleTabStateAnimateRecord() = animate;
  // A toggle made through this call takes focus; the toolbar variant below does not.
  return workspace != nullptr && workspace->ToggleTab(tabType, true);
}

bool WorkspaceUtils::ToggleToolbarTabState(Workspace* workspace, const std::string& tabType) {
  return workspace != nullptr && workspace->ToggleTab(tabType, false);
}

TabPanel* WorkspaceUtils::CreateOrReanimateTab(Workspace* workspace, const std::string& tabType,
                                               const zelui::ui::Rect32* rect) {
  return workspace != nullptr ? workspace->CreateOrReanimateTab(tabType, rect, true) : nullptr;
}

bool WorkspaceUtils::CloseTab(Workspace* workspace, TabPanel* panel) {
  return workspace != nullptr && workspace->CloseTab(panel);
}

bool WorkspaceUtils::TabIsShown(const Workspace* workspace, const std::string& tabType, bool* hidden) {
  // Cleared first so that a null workspace still leaves *hidden false.
  if (hidden != nullptr) *hidden = false;
  return workspace != nullptr && workspace->IsTabShown(tabType, hidden);
}

TabPanel* WorkspaceUtils::FindFirstTabOfType(const Workspace* workspace, const std::string& tabType,
                                             const WorkspaceFrameBase* frame) {
  return workspace != nullptr ? workspace->FindFirstTabOfType(tabType, frame) : nullptr;
}

TabPanel* WorkspaceUtils::FindTabFromTabPanelID(const Workspace* workspace, std::int32_t id) {
  return workspace != nullptr ? workspace->FindTabFromTabPanelID(id) : nullptr;
}

void WorkspaceUtils::VisitEachTab(const Workspace* workspace, TabVisitor& visitor) {
  if (workspace != nullptr) workspace->VisitTabs(visitor);
}

}  // namespace zelworkspace
