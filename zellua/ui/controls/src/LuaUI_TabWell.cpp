// The tab well for scripts, its Lua methods ("zelTabWell") and its action fields.
#include <cstddef>

#include "zellua/binding/Module.h"
#include "zellua/limner/Converters.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaUI_TabWell.h"
#include "zellua/ui/MethodRows.h"

namespace zellua::ui {

using zelui::controls::UI_TabWell;
using zelui::ui::Rect32;

// Each tab item action the base well reports is routed through this lambda to TabItemActionHook on
// this same well.
LuaUI_TabWell::LuaUI_TabWell()
    : UI_TabWell([this](int action, std::ptrdiff_t index, const Rect32* rect) { TabItemActionHook(action, index, rect); },
                 false) {}

LuaUI_TabWell::~LuaUI_TabWell() = default;

// The well is held while the function runs: it may release the well or set another function.
void LuaUI_TabWell::TabItemActionHook(int action, std::ptrdiff_t index, const Rect32* rect) {
  const auto hold = HoldNode(this);
  // The function gets two arguments (action, index) when there is no rect and three when there is;
  // for example a close on tab 2 without a rect calls it with (3, 2).
  mAction.Call(NodeSite("the tab-item action function", this), [action, index, rect](lua_State* L) {
    lua_pushinteger(L, action);
    lua_pushinteger(L, static_cast<lua_Integer>(index));
    if (rect == nullptr) return 2;
    limner::PushRect32ToLua(L, *rect);
    return 3;
  });
}

namespace {

using namespace rows;

// The nullptr name ends the table; SetTabWellFields stops on it, so any new field must go before
// it.
const binding::IntConstant kTabWellFields[] = {{"kTabItemAction_Click", 0},
                                               {"kTabItemFrameDrag_Click", 2},
                                               {"kTabItemAction_Close", 3},
                                               {"kTabItemAction_MultipanedPopup", 4},
                                               {"kTabItemAction_FlyoutMenu", 5},
                                               {"kTabItemAction_FrameDrag", 6},
                                               {"kTabItemAction_BecomeFrontmost", 7},
                                               {"kTabItemAction_BecomeNonFrontmost", 8},
                                               {"kTabItemAction_ToggleLock", 9},
                                               {"kTabItemAction_ContextMenu", 10},
                                               {"kTabItemAction_WheelScroll", 11},
                                               {nullptr, 0}};

int AddTab(lua_State*, UI_TabWell& well, std::ptrdiff_t index, const zelcore::UTF16String& text, bool first,
           bool second) {
  // The two Lua flags are passed through as given, and the fifth argument is always false.
  well.AddTab(index, text, first, second, false);
  return 0;
}

// SetFrontmost(index): only for a tab the tabs container holds. The tab's actions may run.
int SetFrontmost(lua_State*, UI_TabWell& well, std::ptrdiff_t index) {
  const zelui::ui::UI_SubView* tabs = well.GetTabsContainer();
  // The index is checked against the tabs container's child count before the well sees it: with
  // three tabs, -1 and 3 are ignored, as is any index when the well has no tabs container.
  if (tabs != nullptr && index >= 0 && index < tabs->UI_GetContainer().ChildSize()) well.SetFrontmost(index);
  return 0;
}

int GetTabItemText(lua_State* L, UI_TabWell& well, std::ptrdiff_t index) {
  const zelui::controls::UI_TabItem* item = well.GetTabItem(index);
  // An index with no tab item gives zero results, so Lua receives nil rather than an error.
  return item != nullptr ? TextResult::Push(L, item->GetText()) : 0;
}

}  // namespace

// Expects the target table on top of the stack; each push puts the value above it, so the table
// sits at -2 for lua_setfield, which pops the value and leaves the stack as it was.
void SetTabWellFields(lua_State* L) {
  for (const binding::IntConstant* field = kTabWellFields; field->name != nullptr; ++field) {
    lua_pushinteger(L, field->value);
    lua_setfield(L, -2, field->name);
  }
}

const luaL_Reg LuaUI_TabWellWrapper::methods[] = {
    {"AddTab", Method<Control<UI_TabWell>, AddTab, Integer<std::ptrdiff_t>, Text, Flag, Flag>},
    {"RemoveTab", Set<UI_TabWell, &UI_TabWell::RemoveTab, Int>},
    {"SetFrontmost", Method<Control<UI_TabWell>, SetFrontmost, Integer<std::ptrdiff_t>>},
    {"SetShowTabsOnly", Set<UI_TabWell, &UI_TabWell::SetShowTabsOnly, Flag>},
    {"GetTabItemText", Method<Control<UI_TabWell, kConvertFirst>, GetTabItemText, Integer<std::ptrdiff_t>>},
    {"SetTabItemActionFunction", Set<LuaUI_TabWell, &LuaUI_TabWell::SetTabItemActionFunction, Function>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
