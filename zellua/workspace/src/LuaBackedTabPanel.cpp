// Lua-backed tab panels: the framework's hooks of a panel call the Lua functions a script bound
// by operation; tools tabs with Lua tool callbacks; the creator that makes such panels.
#include <cmath>
#include <map>
#include <string>
#include <type_traits>

#include "LivePanels.h"
#include "arx/app/App.h"
#include "arx/app/ResourceManager.h"
#include "zelui/NodeManager.h"
#include "zelui/ui/Theme.h"
#include "zellua/binding/ProtectedCall.h"
#include "zellua/limner/Converters.h"
#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaEvents.h"
#include "zellua/uisupport/CmdAttachmentLua.h"
#include "zellua/utility/OSMenuLua.h"

namespace zellua::workspace {

namespace {

using Op = TabPanelProxy::eBindableOperations;

// Names the panel of a call site: its tab type and id.
void DescribePanel(const void* object, std::string& text) {
  const auto* panel = static_cast<const TabPanel*>(object);
  text += "tab \"" + panel->GetTabType() + "\" " + std::to_string(panel->GetID());
}

// The panel's hooks name the operation and the tab in the report of an error they drop.
const char* const kOperationSites[] = {nullptr,
                                       "the uiDraw operation",
                                       "the uiSizeChanged operation",
                                       "the uiMouseEvent operation",
                                       "the cmdEnablement operation",
                                       "the cmdHandler operation",
                                       "the tabDestroyed operation",
                                       "the orientationChanged operation",
                                       "the populateFlyout operation",
                                       "the doFlyoutCommand operation"};

// Pushes the integer and returns 1: the arguments of a call.
auto IntegerArgument(int value) {
  return [value](lua_State* L) {
    lua_pushinteger(L, value);
    return 1;
  };
}

// The panel template over its base: TabPanel or LuaBackedToolsTab. Each hook that calls Lua holds
// the panel until it returns (a function may close its own tab) and does all its work on script
// values inside one protected call.
template <class Base>
class LuaBackedTabPanel final : public Base, public LuaBackedTabPanelBase, public ::arx::uisupport::CommandHandler {
  static constexpr bool kToolsTab = std::is_base_of_v<zelworkspace::sharedui::ToolsTab, Base>;

 public:
  LuaBackedTabPanel(Workspace* workspace, WorkspaceFrameBase* frame, const std::string& tabType,
                    const zelcore::UTF16String& name);

  bool BindZELOperation(Op operation, binding::LuaRef function) override {
    if (mDying) return false;
    mOperations[operation] = std::move(function);
    return true;
  }

  bool InstallTimer(float interval, binding::LuaRef function, int& id) override {
    if (mDying) return false;
    zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get(false);
    if (manager == nullptr) return false;
    id = manager->GetUniqueTimerID();
    this->UI_InstallTimer(interval, id);
    mTimers[id] = std::make_shared<const binding::LuaRef>(std::move(function));
    return true;
  }

  void RemoveTimer(int id) override {
    this->UI_RemoveTimer(id, true);
    mTimers.erase(id);
  }

  void SetAllowClose(bool allow) override { mAllowClose = allow; }
  void SetAllowTabless(bool allow) override { mAllowTabless = allow; }
  void AddSnapSize(const zelcore::PointT<int>& size) override { mSnapSizes.push_back(size); }
  void ClearSnapSizes() override { mSnapSizes.clear(); }
  bool IsDying() const override { return mDying; }

  bool AllowClose() const override { return mAllowClose; }
  bool AllowTabless() const override { return mAllowTabless; }
  bool UI_SupportsLimner() const override { return true; }

  void UI_SizeChanged(const zelui::ui::RectF& rect) override {
    if constexpr (kToolsTab) {
      Base::UI_SizeChanged(rect);
    } else {
      const binding::LuaRef* function = Bound(Op::kUiSizeChanged);
      if (function == nullptr) return;
      const auto hold = ui::HoldNode(this);
      function->Call(Site(Op::kUiSizeChanged), [&rect](lua_State* L) { return limner::PushRectF32ToLua(L, rect); });
    }
  }

  bool UI_DoMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) override {
    const binding::LuaRef* function = Bound(Op::kUiMouseEvent);
    if (function == nullptr) return Base::UI_DoMouseEvent(target, event);
    const auto hold = ui::HoldNode(this);
    function->Call(Site(Op::kUiMouseEvent), [&event](lua_State* L) { return ui::PushMouseEventToLua(L, event); });
    return true;
  }

  bool UI_DoTimerNotify(int id) override {
    const auto found = mTimers.find(id);
    if (found == mTimers.end()) return Base::UI_DoTimerNotify(id);
    // The function stays while it runs, even when it removes its timer or closes the tab.
    const std::shared_ptr<const binding::LuaRef> function = found->second;
    const auto hold = ui::HoldNode(this);
    const binding::CallSite site{"the timer function", DescribePanel, AsPanel()};
    function->Call(site);
    return true;
  }

  void NotifyOrientationChanged(bool vertical) override {
    if (const binding::LuaRef* function = Bound(Op::kOrientationChanged)) {
      const auto hold = ui::HoldNode(this);
      function->Call(Site(Op::kOrientationChanged), [vertical](lua_State* L) {
        lua_pushboolean(L, vertical);
        return 1;
      });
    }
  }

  void PopulateFlyoutMenu(const zelui::utility::OS_MenuP& menu) override {
    if (const binding::LuaRef* function = Bound(Op::kPopulateFlyout)) {
      const auto hold = ui::HoldNode(this);
      const zelui::utility::OS_MenuP shown = menu;
      function->Call(Site(Op::kPopulateFlyout), [&shown](lua_State* L) { return utility::PushOSMenuToLua(L, shown); });
    }
  }

  void DoFlyoutMenuCommand(int itemId) override {
    if (const binding::LuaRef* function = Bound(Op::kDoFlyoutCommand)) {
      const auto hold = ui::HoldNode(this);
      function->Call(Site(Op::kDoFlyoutCommand), IntegerArgument(itemId));
    }
  }

  void DoGetSnapSizes(std::vector<zelcore::PointT<int>>& sizes) override {
    if constexpr (kToolsTab)
      Base::DoGetSnapSizes(sizes);
    else
      sizes.insert(sizes.end(), mSnapSizes.begin(), mSnapSizes.end());
  }

 protected:
  ~LuaBackedTabPanel() override {
    if (const binding::LuaRef* function = Bound(Op::kTabDestroyed)) {
      // The proxy reaches the dying panel during the call only; nothing may be added to it, and
      // nothing holds it, as no counted reference does any more.
      mDying = true;
      const ui::UncountedNode dying(this);
      function->Call(Site(Op::kTabDestroyed), [this](lua_State* L) { return newProxyFromTab(L, this); });
    }
    RemoveLivePanel(this->GetID());
  }

  void UI_Draw(::limner::Limner& context) override {
    if constexpr (kToolsTab) {
      Base::UI_Draw(context);
    } else {
      // The uiDraw function may close the tab: the panel stays until its children are drawn.
      const auto hold = ui::HoldNode(this);
      const ::limner::SurfaceP surface(context.GetSurface());
      this->UI_ClipOSControls();
      if (!surface || !surface->IsWithinClipBounds(this->UI_GetLocalRect(false))) return;
      ::limner::Limner drawing(context.GetSupplier(), surface.get());
      const zelcore::RectF32 local = this->UI_GetLocalRectF(false);
      const zelcore::RectF32 bounds = surface->GetClipBounds();
      const float left = std::max(local.left, bounds.left), top = std::max(local.top, bounds.top);
      const float right = std::min(local.left + local.width, bounds.left + bounds.width);
      const float bottom = std::min(local.top + local.height, bounds.top + bounds.height);
      if (right > left && bottom > top)
        surface->PaintRect(zelcore::RectF32{left, top, right - left, bottom - top}, zelui::ui::GetColor(277));
      if (const binding::LuaRef* function = Bound(Op::kUiDraw)) CallDraw(*function, drawing);
      Base::UI_Draw(drawing);
    }
  }

  bool DoHandleCommand(int commandId) override {
    const binding::LuaRef* function = Bound(Op::kCmdHandler);
    if (function == nullptr) return false;
    const auto hold = ui::HoldNode(this);
    // Handled only by a call that succeeded with the boolean true.
    return function->CallForTrue(Site(Op::kCmdHandler), IntegerArgument(commandId));
  }

  // The answer table is read inside the call that returned it; the outs change only when the call
  // and every read of the table succeeded and the table says it handled the command.
  bool DoCommandEnabled(int commandId, bool& enabled, bool& checked, zelcore::UTF16String& display) override {
    const binding::LuaRef* function = Bound(Op::kCmdEnablement);
    if (function == nullptr) return false;
    const auto hold = ui::HoldNode(this);
    zel::lua::uisupport::CommandResult result;
    const binding::Outcome outcome =
        function->Call(Site(Op::kCmdEnablement), IntegerArgument(commandId), 1, [&result](lua_State* L) {
          if (lua_istable(L, -1)) zel::lua::uisupport::ReadCommandResult(L, -1, true, result);
        });
    if (!outcome.Done() || !result.handled) return false;
    enabled = result.enabled;
    checked = result.checked;
    if (result.hasDisplay) display = std::move(result.display);
    return true;
  }

 private:
  // The function bound to the operation while its state is open; null otherwise.
  const binding::LuaRef* Bound(Op operation) const {
    const auto found = mOperations.find(operation);
    return found != mOperations.end() && found->second.IsValid() ? &found->second : nullptr;
  }

  const TabPanel* AsPanel() const { return this; }
  binding::CallSite Site(Op operation) const { return {kOperationSites[operation], DescribePanel, AsPanel()}; }

  // Lends the drawing object to the function as a scoped proxy, made, passed and ended inside the
  // protected call, so that a proxy the script kept is dead once the call is over.
  void CallDraw(const binding::LuaRef& function, ::limner::Limner& drawing) {
    binding::RunProtected(function.State(), Site(Op::kUiDraw), [&function, &drawing](lua_State* L) {
      int results = 0;
      limner::AcquireLimnerProxy scope(L, &drawing, results);
      const int proxy = lua_gettop(L);
      function.Push();
      for (int i = proxy - results + 1; i <= proxy; ++i) lua_pushvalue(L, i);
      lua_call(L, results, 0);
    });
  }

  bool mAllowClose = true;
  bool mAllowTabless = false;
  std::map<Op, binding::LuaRef> mOperations;
  std::map<int, std::shared_ptr<const binding::LuaRef>> mTimers;
  std::vector<zelcore::PointT<int>> mSnapSizes;
  bool mDying = false;
};

template <>
LuaBackedTabPanel<TabPanel>::LuaBackedTabPanel(Workspace* workspace, WorkspaceFrameBase* frame,
                                               const std::string& tabType, const zelcore::UTF16String& name)
    : TabPanel(workspace, frame, tabType, name, true, true, nullptr) {
  AddLivePanel(this);
}

template <>
LuaBackedTabPanel<LuaBackedToolsTab>::LuaBackedTabPanel(Workspace* workspace, WorkspaceFrameBase* frame,
                                                        const std::string& tabType, const zelcore::UTF16String& name)
    : LuaBackedToolsTab(workspace, frame, true, tabType, name, nullptr) {
  AddLivePanel(this);
}

}  // namespace

// Tools tabs.

LuaBackedToolsTab::LuaBackedToolsTab(Workspace* workspace, WorkspaceFrameBase* frame, bool option,
                                     const std::string& tabType, const zelcore::UTF16String& name,
                                     OSEventCallback osEventCallback)
    : ToolsTab(::arx::app::App::GetApp() != nullptr ? ::arx::app::App::GetApp()->GetWorkspaceManager() : nullptr,
               workspace, frame, option, tabType, name, std::move(osEventCallback), true, nullptr) {
  SetWorkspacePopupWidth(GetWorkSpacePopupWidth() + 50.0f);
}

LuaBackedToolsTab::~LuaBackedToolsTab() = default;

void LuaBackedToolsTab::AddTool(int id, const zelcore::UTF16String& label, const std::string& imageName) {
  ::arx::app::ResourceManager& resources = ::arx::app::GetAppResourceManager();
  zelworkspace::sharedui::ToolP tool(new zelworkspace::sharedui::Tool(id, label, imageName));
  zelworkspace::sharedui::ToolPictureButtonP button(
      new zelworkspace::sharedui::ToolPictureButton(id, tool, &resources, &resources.GetLimnerImageCache(), true));
  button->NotifyWhenChanged([this](const zelui::controls::UI_ControlMessage&) { ButtonChanged(); });
  mToolMap.AddButtonToToolTab(button, this);
  mToolIds.push_back(id);
}

void LuaBackedToolsTab::RegisterToolChangedCallback(binding::LuaRef function) { mCallback = std::move(function); }

void LuaBackedToolsTab::SetAllToolsEnabled(bool enabled) {
  for (int id : mToolIds)
    if (auto* button = mToolMap.GetToolButtonFromToolID(id)) button->SetDisabled(!enabled);
}

void LuaBackedToolsTab::EnableTool(int id) {
  if (auto* button = mToolMap.GetToolButtonFromToolID(id)) button->SetDisabled(false);
}

void LuaBackedToolsTab::DisableTool(int id) {
  if (auto* button = mToolMap.GetToolButtonFromToolID(id)) button->SetDisabled(true);
}

void LuaBackedToolsTab::SelectTool(int id) {
  if (auto* button = mToolMap.GetToolButtonFromToolID(id)) button->ActivateButton();
}

void LuaBackedToolsTab::SetWorkspacePopupEnablement(bool enabled) {
  if (auto* popup = GetWorkspacePopup()) popup->UI_SetDisabled(!enabled);
}

void LuaBackedToolsTab::ButtonChanged() {
  const int active = GetActiveToolID();
  if (!mCallback.IsValid()) return;
  // The callback may close the tab: the tab stays until it returns.
  const auto hold = ui::HoldNode(this);
  const TabPanel* panel = this;
  mCallback.Call(binding::CallSite{"the tool-changed callback", DescribePanel, panel}, [this, active](lua_State* L) {
    lua_pushinteger(L, active);
    newProxyFromToolsTab(L, this);
    return 2;
  });
}

// Creators.

LuaTabCreator::LuaTabCreator(const zelcore::UTF16String& displayName, const std::string& tabType,
                             binding::LuaRef function, bool isToolbar)
    : TabCreator(tabType), mFunction(std::move(function)), mDisplayName(displayName), mIsToolbar(isToolbar) {}

zelworkspace::TabPanelP LuaTabCreator::CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) {
  zelworkspace::TabPanelP panel;
  LuaBackedToolsTab* toolsTab = nullptr;
  if (mIsToolbar) {
    auto* made = new LuaBackedTabPanel<LuaBackedToolsTab>(workspace, frame, TabType(), mDisplayName);
    panel = made;
    toolsTab = made;
  } else {
    panel = new LuaBackedTabPanel<TabPanel>(workspace, frame, TabType(), mDisplayName);
  }
  if (!mFunction.IsValid()) return panel;
  const binding::CallSite site{mIsToolbar ? "the toolbar creator" : "the tab creator", DescribePanel, panel.get()};
  const binding::LuaRef& function = mFunction;
  TabPanel* const made = panel.get();
  binding::RunProtected(mFunction.State(), site, [&function, made, toolsTab](lua_State* L) {
    TabPanelProxy* proxy = nullptr;
    if (toolsTab != nullptr)
      newProxyFromToolsTab(L, toolsTab, &proxy);
    else
      newProxyFromTab(L, made, &proxy);
    // The proxy stays on the stack below the call, so that its block lives until the link is
    // cleared: the function may drop it and collect garbage. From then on the script's proxy
    // finds the panel by id, whether the function returned or raised.
    struct ClearLink {
      TabPanelProxy* proxy;
      ~ClearLink() { proxy->panel = nullptr; }
    } clearLink{proxy};
    function.Push();
    lua_pushvalue(L, -2);
    lua_call(L, 1, 0);
  });
  return panel;
}

}  // namespace zellua::workspace
