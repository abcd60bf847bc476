// Test hooks for the per-control methods: what the user does to lists and splitters, what the
// controls keep that no method reads back, and the answers of dialogs' modal runs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TestHooks.h"
#include "arx/uisupport/CommandHandler.h"
#include "os/Window.h"
#include "zelcore/Strings.h"
#include "zellua/ui/LuaControlWrapper.h"
#include "zelui/NodeManager.h"
#include "zelui/controls/Controls.h"
#include "zelui/ui/Events.h"
#include "zelui/ui/OS_Window.h"
#include "zelui/testing.h"

namespace {

namespace zt = zelui::testing;
using zelui::ui::UI_Node;

// Looks up the node behind the argument at index and casts it to T with dynamic_cast. When the
// cast yields null (no node, or a node of another class), it raises a Lua error naming the
// argument position, and luaL_error does not return. The dereference therefore only runs on a
// match, so every hook below can use the reference without a check.
template <class T>
T& NodeOf(lua_State* L, int index) {
  UI_Node* node = zellua::ui::GetControlNode(L, index);
  auto* object = dynamic_cast<T*>(node);
  if (object == nullptr) luaL_error(L, "argument %d is not the control asked for", index);
  return *object;
}

// The node of the wrapper at the index, held while a delivery to it runs (as the platform's
// dispatch and the command chain hold what they deliver to): its functions may release it.
zelui::ui::UI_NodeP Held(lua_State* L, int index) { return zelui::ui::UI_NodeP(zellua::ui::GetControlNode(L, index)); }

// userSelectListItem(list, row0 [, modifiers]) → whether a row lay there.
int userSelectListItem(lua_State* L) {
  auto& list = NodeOf<zelui::controls::UI_ListBox>(L, 1);
  // Taken after NodeOf, so an argument of the wrong class is refused before anything is held. The
  // hold lives until the function returns, so the list outlives the simulated click even if its
  // own handlers release it.
  const auto hold = Held(L, 1);
  // luaL_checknumber raises for a non-number, and the cast truncates toward zero, so 2.9 selects
  // row 2.
  const auto row = static_cast<std::ptrdiff_t>(luaL_checknumber(L, 2));
  // Absent or nil gives modifier flags 0.
  const auto modifiers = static_cast<zelui::ui::ModifierFlags>(luaL_optnumber(L, 3, 0));
  lua_pushboolean(L, zt::UserSelectListItem(list, row, modifiers));
  return 1;
}

// userClickItemCheckbox(list, row0) → whether a row lay there.
int userClickItemCheckbox(lua_State* L) {
  auto& list = NodeOf<zelui::controls::UI_ListBox>(L, 1);
  const auto hold = Held(L, 1);
  lua_pushboolean(L, zt::UserClickItemCheckbox(list, static_cast<std::ptrdiff_t>(luaL_checknumber(L, 2))));
  return 1;
}

// dragSplitter(splitter, proposed) → the split set.
int dragSplitter(lua_State* L) {
  auto& splitter = NodeOf<zelui::controls::UI_SplitterView>(L, 1);
  // Narrowed to float before the drag, and the answer comes back as a Lua number. Here both
  // argument checks run before the hold is taken.
  const float proposed = static_cast<float>(luaL_checknumber(L, 2));
  const auto hold = Held(L, 1);
  lua_pushnumber(L, zt::DragSplitter(splitter, proposed));
  return 1;
}

// queueModalAnswer("ok" | "cancel" | "advance" [, seconds]).
int queueModalAnswer(lua_State* L) {
  const std::string kind = luaL_checkstring(L, 1);
  // Any kind other than "ok" or "cancel" is taken as a clock advance, which then requires argument
  // 2. queueModalAnswer("advance", 1.5) queues a 1.5 advance, while queueModalAnswer("typo")
  // raises because no number follows.
  if (kind == "ok") {
    zt::QueueModalAnswer(zt::ModalAnswer::Ok());
  } else if (kind == "cancel") {
    zt::QueueModalAnswer(zt::ModalAnswer::Cancel());
  } else {
    zt::QueueModalAnswer(zt::ModalAnswer::AdvanceClock(luaL_checknumber(L, 2)));
  }
  return 0;
}

// modalRuns() → how many runs there were, then the last one's response and modal depth.
int modalRuns(lua_State* L) {
  const auto& runs = zt::ModalRuns();
  lua_pushinteger(L, static_cast<lua_Integer>(runs.size()));
  // The result count varies: 1 when no modal run happened, otherwise 3. After two runs it returns
  // 2, then the second run's response and depth.
  if (runs.empty()) return 1;
  lua_pushinteger(L, runs.back().response);
  lua_pushinteger(L, static_cast<lua_Integer>(runs.back().modalDepth));
  return 3;
}

// scrollRequests(scrollBar) → the DoScroll requests as "first,second,amount" texts.
int scrollRequests(lua_State* L) {
  auto& bar = NodeOf<zelui::controls::UI_ScrollBar>(L, 1);
  lua_newtable(L);
  int index = 0;
  for (const auto& request : bar.GetScrollRequests()) {
    // %d in lua_pushfstring takes an int. A request with first true, second false and amount 3
    // becomes "true,false,3", stored at 1-based positions.
    lua_pushfstring(L, "%s,%s,%d", request.first ? "true" : "false", request.second ? "true" : "false",
                    request.amount);
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

// listScrolledTo(list) → the 0-based row scrolled into view last, or -1.
int listScrolledTo(lua_State* L) {
  // Pushed as a lua_Number so the -1 for "none" comes through signed.
  lua_pushnumber(L, static_cast<lua_Number>(NodeOf<zelui::controls::UI_ListBox>(L, 1).GetScrolledToItem()));
  return 1;
}

// hotTextAlignment(number) → its alignment code.
int hotTextAlignment(lua_State* L) {
  lua_pushinteger(L, NodeOf<zelui::controls::UI_HotTextNumber>(L, 1).GetAlignment());
  return 1;
}

// controlState(control) → what the control keeps that none of its methods reads back, by its
// toolkit classes: numbers and flags as kept, texts as UTF-8, pairs and lists joined with commas
// (tabs as "text:flag,flag,flag" joined with "|"), other nodes by their node IDs ("" for none).
class StateTable {
 public:
  // Pushes the result table at once. Every setter stores into index -2 after pushing one value, so
  // nothing else may stay pushed between construction and the hook's return, and the table is the
  // single result.
  explicit StateTable(lua_State* L) : L(L) { lua_newtable(L); }
  void Number(const char* name, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, name);
  }
  void Flag(const char* name, bool value) {
    lua_pushboolean(L, value);
    lua_setfield(L, -2, name);
  }
  void Text(const char* name, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, name);
  }
  // UTF-16 texts are converted so that every text field reaches Lua as UTF-8.
  void Text(const char* name, const zelcore::UTF16String& value) { Text(name, zelcore::UTF16to8(value)); }
  void Node(const char* name, const UI_Node* node) {
    // A missing node is stored as "", so the field is present either way and a script can compare
    // it to a node ID.
    Text(name, node != nullptr ? node->UI_GetNodeID() : std::string());
  }
  template <class Range>
  void List(const char* name, const Range& values, const char* separator = ",") {
    std::string joined;
    for (const auto& value : values) joined += (joined.empty() ? "" : separator) + Shown(value);
    Text(name, joined);
  }

 private:
  static std::string Shown(const std::string& value) { return value; }
  static std::string Shown(bool value) { return value ? "true" : "false"; }
  // %.14g drops trailing zeros and switches to exponent form for large values: 3.0 gives "3", 0.25
  // gives "0.25" and 1e20 gives "1e+20".
  static std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
  }
  // Not owned; the state belongs to the calling Lua function.
  lua_State* L;
};

// The casts are independent ifs, not else-ifs, so a control whose class derives from several of
// these gets every matching group. A later group writing the same name ("customFontSize", "flags",
// "option", "minValue") replaces the earlier value through lua_setfield. Fields of groups that do
// not match are simply absent.
int controlState(lua_State* L) {
  using namespace zelui::controls;
  // Casting to the base class accepts any control wrapper.
  const UI_Node& node = NodeOf<UI_Node>(L, 1);
  StateTable state(L);
  if (const auto* text = dynamic_cast<const UI_TextControlBase*>(&node)) {
    state.Number("fontSizeId", text->GetFontSizeId());
    state.Number("textAlignment", text->GetTextAlignment());
  }
  if (const auto* button = dynamic_cast<const UI_Button*>(&node)) {
    state.Flag("springLoaded", button->IsSpringLoaded());
    const zelui::ui::PointF offset = button->GetContentOffset();
    // Stored as "x,y", e.g. an offset of (0, 1.5) becomes "0,1.5".
    state.List("contentOffset", std::array<double, 2>{offset.x, offset.y});
  }
  if (const auto* button = dynamic_cast<const UI_TextButton*>(&node))
    state.Number("textIndent", button->GetTextIndent());
  if (const auto* triangle = dynamic_cast<const UI_DisclosureTriangleButton*>(&node))
    state.Number("twirlDuration", triangle->GetTwirlDuration());
  if (const auto* button = dynamic_cast<const UI_PictureButton*>(&node))
    state.Text("imageBaseName", button->GetImageBaseName());
  if (const auto* popup = dynamic_cast<const UI_Popup*>(&node)) {
    std::vector<std::string> items;
    for (const auto& item : popup->GetItems()) items.push_back(zelcore::UTF16to8(item));
    state.List("items", items);
    state.Number("popupType", popup->GetPopupType());
    state.Flag("option", popup->GetOption());
  }
  if (const auto* button = dynamic_cast<const UI_HotTextButton*>(&node)) {
    state.Text("text", button->GetText());
    state.Number("customFontSize", button->GetCustomFontSize());
  }
  if (const auto* number = dynamic_cast<const UI_HotTextNumber*>(&node)) {
    state.Number("minValue", number->GetMinValue());
    state.Number("maxValue", number->GetMaxValue());
    state.Number("decimalPlaces", number->GetDecimalPlaces());
    state.Number("customFontSize", number->GetCustomFontSize());
  }
  if (const auto* knob = dynamic_cast<const UI_Knob*>(&node)) {
    state.Number("minValue", knob->GetMinValue());
    state.Number("maxValue", knob->GetMaxValue());
  }
  if (const auto* view = dynamic_cast<const UI_ScrollView*>(&node)) {
    state.Number("flags", static_cast<std::uint32_t>(view->GetFlags()));
    // Set only when a scroll-into-view request has been recorded; otherwise the field is nil.
    if (const auto flag = zt::LastScrollIntoViewFlag(*view)) state.Flag("scrollIntoViewFlag", *flag);
  }
  if (const auto* box = dynamic_cast<const UI_SearchBox*>(&node)) {
    state.Text("ghostText", box->GetGhostText());
    state.List("options", box->GetOptions());
    // True only when both lists exist; either one missing makes it false.
    state.Flag("searchLists", box->GetSearchHistory() != nullptr && box->GetSavedSearches() != nullptr);
  }
  if (const auto* edit = dynamic_cast<const UI_TextEdit*>(&node)) {
    state.Number("flags", static_cast<std::uint32_t>(edit->GetFlags()));
    state.Number("alignment", edit->GetAlignment());
    state.Number("customFontSize", edit->GetCustomFontSize());
    const auto selection = edit->GetSelection();
    // Both ends go through the double formatting, so a selection (2, 5) reads "2,5".
    state.List("selection",
               std::array<double, 2>{static_cast<double>(selection.first), static_cast<double>(selection.second)});
  }
  if (const auto* text = dynamic_cast<const UI_StaticText*>(&node)) {
    state.Number("customFontSize", text->GetCustomFontSize());
    // The colour field exists only when a custom colour is set, as "red,green,blue,alpha", e.g.
    // "1,0,0,1".
    if (text->HasCustomTextColor()) {
      const zelcore::ColorRGBA color = text->GetCustomTextColor();
      state.List("customTextColor", std::array<double, 4>{color.red, color.green, color.blue, color.alpha});
    }
  }
  if (const auto* image = dynamic_cast<const UI_StaticImage*>(&node)) state.Text("imageName", image->GetImageName());
  if (const auto* view = dynamic_cast<const UI_ArrangementView*>(&node)) {
    state.Number("layouts", view->GetLayoutCount());
    // Present only when layout values were recorded; the four entries are widened to double before
    // joining.
    if (const auto values = zt::LastLayoutValues(*view))
      state.List("layoutValues", std::array<double, 4>{static_cast<double>((*values)[0]), static_cast<double>((*values)[1]),
                                                       static_cast<double>((*values)[2]), static_cast<double>((*values)[3])});
  }
  if (const auto* section = dynamic_cast<const UI_SectionView*>(&node)) {
    state.Text("label", section->GetLabel());
    state.Flag("option", section->GetOption());
  }
  if (const auto* splitter = dynamic_cast<const UI_SplitterView*>(&node)) {
    state.Number("dividerSize", splitter->GetDividerSize());
    state.Node("topLeft", splitter->GetTopLeftView());
    state.Node("bottomRight", splitter->GetBottomRightView());
  }
  if (const auto* list = dynamic_cast<const UI_ListBox*>(&node)) {
    state.List("options", list->GetOptions());
    state.Flag("supportNoneSelected", list->GetSupportNoneSelected());
    state.Flag("indicateFocus", list->GetIndicateFocus());
    state.Flag("displayBorder", list->GetDisplayBorder());
    state.Number("rowHeight", list->GetRowHeight());
    state.Number("selectionColor", list->GetSelectionColor());
  }
  if (const auto* dialog = dynamic_cast<const zelui::ui::UI_Dialog*>(&node)) {
    state.Node("okButton", dialog->GetOkButton());
    state.Node("cancelButton", dialog->GetCancelButton());
    state.Node("initialFocus", dialog->GetInitialFocus());
    // A copy of the node manager's current modal windows. The flag compares pointers, so it is
    // true only while this very dialog is among them.
    const auto modal = zelui::ui::UI_NodeManager::Get()->GetModalWindows();
    state.Flag("modal", std::find(modal.begin(), modal.end(), dialog) != modal.end());
  }
  if (const auto* well = dynamic_cast<const UI_TabWell*>(&node)) {
    state.Flag("option", well->GetOption());
    state.Flag("showTabsOnly", well->GetShowTabsOnly());
    std::vector<std::string> tabs;
    // Each tab becomes "text:f0,f1,f2" and the tabs are joined with "|", e.g.
    // "Home:true,false,false|Log:false,false,true".
    for (std::ptrdiff_t i = 0; i < well->CountTabs(); ++i) {
      const UI_TabItem* tab = well->GetTabItem(i);
      const auto& flags = tab->GetFlags();
      tabs.push_back(zelcore::UTF16to8(tab->GetText()) + ":" + (flags[0] ? "true" : "false") + "," +
                     (flags[1] ? "true" : "false") + "," + (flags[2] ? "true" : "false"));
    }
    state.List("tabs", tabs, "|");
  }
  return 1;
}

// stateFlags(node) → the node's state flags.
int stateFlags(lua_State* L) {
  // Pushed as a number so the whole flag word reaches Lua.
  lua_pushnumber(L, static_cast<lua_Number>(NodeOf<UI_Node>(L, 1).UI_GetStateFlags()));
  return 1;
}

// handlesMouseDown(node) → whether the node's mouse handling took a button press at 1,1.
int handlesMouseDown(lua_State* L) {
  // Synthesises a single-click button press at position (1, 1), with the node passed as its own
  // target. The result is whatever UI_DoMouseEvent reports.
  UI_Node& node = NodeOf<UI_Node>(L, 1);
  zelui::ui::MouseEvent event;
  event.action = zelui::ui::kMouseDown;
  event.clickCount = 1;
  event.position = {1, 1};
  lua_pushboolean(L, node.UI_DoMouseEvent(&node, event));
  return 1;
}

// injectTabAction(well, action, index [, {left, top, width, height}]).
int injectTabAction(lua_State* L) {
  auto& well = NodeOf<zelui::controls::UI_TabWell>(L, 1);
  const int action = static_cast<int>(luaL_checknumber(L, 2));
  const auto index = static_cast<std::ptrdiff_t>(luaL_checknumber(L, 3));
  zelui::ui::Rect32 rect{};
  const bool withRect = lua_istable(L, 4);
  // Reads positions 1 to 4 raw, as left, top, width and height. A missing entry becomes 0 because
  // lua_tonumber of nil is 0.
  if (withRect) {
    lua_rawgeti(L, 4, 1);
    lua_rawgeti(L, 4, 2);
    lua_rawgeti(L, 4, 3);
    lua_rawgeti(L, 4, 4);
    rect = {static_cast<int>(lua_tonumber(L, -4)), static_cast<int>(lua_tonumber(L, -3)),
            static_cast<int>(lua_tonumber(L, -2)), static_cast<int>(lua_tonumber(L, -1))};
    lua_pop(L, 4);
  }
  // Recorded after the table's values are popped, so the check covers only the injected action. If
  // callbacks leave extra values behind, the hook raises instead of returning.
  const int top = lua_gettop(L);
  const auto hold = Held(L, 1);
  zt::InjectTabItemAction(well, action, index, withRect ? &rect : nullptr);
  if (lua_gettop(L) != top) return luaL_error(L, "the stack changed");
  return 0;
}

// windowInfo(window [, other]) → its activation count, whether other (nil: none) is its owner,
// and the frontmost tab of a tab well given as other.
int windowInfo(lua_State* L) {
  auto& window = NodeOf<zelui::ui::OS_Window>(L, 1);
  // A second argument that is not a window casts to null, as does nil. The second result then
  // tells whether the window has no owner.
  UI_Node* other = lua_isnoneornil(L, 2) ? nullptr : zellua::ui::GetControlNode(L, 2);
  lua_pushinteger(L, window.GetActivationCount());
  lua_pushboolean(L, window.GetOwner() == dynamic_cast<zelui::ui::UI_Window*>(other));
  return 2;
}

// tabWellFrontmost(well) → the frontmost tab's 0-based position, or -1.
int tabWellFrontmost(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(NodeOf<zelui::controls::UI_TabWell>(L, 1).GetFrontmost()));
  return 1;
}

// popupWindowInfo(window) → its platform window's level, class, shadow, works-when-modal flag and
// whether it is a child window of its owner's platform window.
int popupWindowInfo(lua_State* L) {
  auto& window = NodeOf<zelui::ui::OS_Window>(L, 1);
  const os::Window* platform = window.GetPlatformWindow();
  lua_newtable(L);
  // The floating and pop-up levels are returned alongside, so a script can compare "level" against
  // them without knowing the platform's numbers.
  lua_pushinteger(L, platform->Level());
  lua_setfield(L, -2, "level");
  lua_pushstring(L, platform->ClassName().c_str());
  lua_setfield(L, -2, "class");
  lua_pushboolean(L, platform->HasShadow());
  lua_setfield(L, -2, "shadow");
  lua_pushboolean(L, platform->WorksWhenModal());
  lua_setfield(L, -2, "worksWhenModal");
  const zelui::ui::UI_Window* owner = window.GetOwner();
  // False when the window has no owner.
  lua_pushboolean(L, owner != nullptr && platform->ParentWindow() == owner->GetPlatformWindow());
  lua_setfield(L, -2, "childOfOwner");
  lua_pushinteger(L, os::CGWindowLevelForKey(os::kCGFloatingWindowLevelKey));
  lua_setfield(L, -2, "floatingLevel");
  lua_pushinteger(L, os::CGWindowLevelForKey(os::kCGPopUpMenuWindowLevelKey));
  lua_setfield(L, -2, "popUpLevel");
  return 1;
}

// windowCommand(window, id) → whether the window's command handler handled the command.
int windowCommand(lua_State* L) {
  // A cross-cast from UI_Node: it matches only when the node's dynamic type also derives from
  // CommandHandler.
  auto& handler = NodeOf<arx::uisupport::CommandHandler>(L, 1);
  const int command = static_cast<int>(luaL_checknumber(L, 2));
  const auto hold = Held(L, 1);
  lua_pushboolean(L, handler.HandleCommand(command));
  return 1;
}

// windowEnablement(window, id) → handled, enabled, checked and the text, starting from true,
// true and "before".
int windowEnablement(lua_State* L) {
  auto& handler = NodeOf<arx::uisupport::CommandHandler>(L, 1);
  const int command = static_cast<int>(luaL_checknumber(L, 2));
  const auto hold = Held(L, 1);
  // Seeded so a script can tell which outputs the handler touched: text left alone comes back as
  // "before", and flags left alone come back true.
  bool enabled = true, checked = true;
  zelcore::UTF16String text = u"before";
  const bool handled = handler.CommandEnabled(command, enabled, checked, text);
  lua_pushboolean(L, handled);
  lua_pushboolean(L, enabled);
  lua_pushboolean(L, checked);
  const std::string utf8 = zelcore::UTF16to8(text);
  lua_pushlstring(L, utf8.data(), utf8.size());
  return 4;
}

// windowKey(window, target or nil) → whether the window handled a key typing "k".
int windowKey(lua_State* L) {
  auto& window = NodeOf<zelui::ui::OS_Window>(L, 1);
  UI_Node* target = lua_isnoneornil(L, 2) ? nullptr : zellua::ui::GetControlNode(L, 2);
  // The same stack guard as injectTabAction, taken before the key is delivered to the window and
  // its target.
  const int top = lua_gettop(L);
  const bool handled = zt::InjectWindowKeyboardEvent(window, target, zelui::ui::KeyboardEvent(0, u"k", 40, 0, false));
  if (lua_gettop(L) != top) return luaL_error(L, "the stack changed");
  lua_pushboolean(L, handled);
  return 1;
}

// windowActivation(window, activation) and windowCloseIfPopup(window) → the window's answer.
int windowActivation(lua_State* L) {
  auto& window = NodeOf<zelui::ui::OS_Window>(L, 1);
  // The integer is passed as the activation value unchanged; the hook returns nothing.
  zt::InjectActivation(window, static_cast<zelui::ui::WindowActivation>(luaL_checkinteger(L, 2)));
  return 0;
}

int windowCloseIfPopup(lua_State* L) {
  auto& window = NodeOf<zelui::ui::OS_Window>(L, 1);
  const int top = lua_gettop(L);
  // Whether the window answered that it closed, checked against the stack guard before being
  // pushed.
  const bool closed = zt::InjectCloseIfPopup(window);
  if (lua_gettop(L) != top) return luaL_error(L, "the stack changed");
  lua_pushboolean(L, closed);
  return 1;
}

// currentHandlerIs(window) → whether the window is the current command handler.
int currentHandlerIs(lua_State* L) {
  auto& handler = NodeOf<arx::uisupport::CommandHandler>(L, 1);
  // The handler's address is compared with the current handler, after implicit conversion to the
  // base class pointer.
  lua_pushboolean(L, arx::uisupport::CommandHandlerBase::GetCurrentCommandHandler() == &handler);
  return 1;
}

// The names scripts call, each mapped to its hook above. The list ends with the null pair that
// luaL_Reg arrays require.
const luaL_Reg kFunctions[] = {{"stateFlags", stateFlags},
                               {"controlState", controlState},
                               {"popupWindowInfo", popupWindowInfo},
                               {"windowCommand", windowCommand},
                               {"windowEnablement", windowEnablement},
                               {"windowKey", windowKey},
                               {"windowActivation", windowActivation},
                               {"windowCloseIfPopup", windowCloseIfPopup},
                               {"currentHandlerIs", currentHandlerIs},
                               {"injectTabAction", injectTabAction},
                               {"windowInfo", windowInfo},
                               {"tabWellFrontmost", tabWellFrontmost},
                               {"handlesMouseDown", handlesMouseDown},
                               {"userSelectListItem", userSelectListItem},
                               {"userClickItemCheckbox", userClickItemCheckbox},
                               {"dragSplitter", dragSplitter},
                               {"queueModalAnswer", queueModalAnswer},
                               {"modalRuns", modalRuns},
                               {"scrollRequests", scrollRequests},
                               {"listScrolledTo", listScrolledTo},
                               {"hotTextAlignment", hotTextAlignment},
                               {nullptr, nullptr}};
// A namespace-scope object built from kFunctions, which is defined just before it in this file.
const glimmet::testing::TestHooks kHooks(kFunctions);

}  // namespace
