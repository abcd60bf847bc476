// The wrapper classes: each one's metatable and chain of method tables, the list of metatables
// the controls' opener makes, and the factory's table of node classes.
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/LuaMultiColumnTree.h"
#include "zellua/ui/LuaWebView.h"
#include "zelui/controls/Controls.h"
#include "zellua/ui/LuaOverlaySubView.h"
#include "zellua/ui/LuaPopupWindow.h"
#include "zellua/ui/LuaUI_TabWell.h"
#include "zellua/ui/LuaHotTextTimecode.h"
#include "zelui/ui/OS_Window.h"
#include "zelwebview/ZELWebView.h"

namespace zellua::ui {

namespace {

using namespace zelui::controls;
using zelui::ui::OS_Window;
using zelui::ui::UI_Dialog;
using zelui::ui::UI_SubView;

}  // namespace

LuaUI_NodeWrapper::~LuaUI_NodeWrapper() = default;
// The root of the wrapper metatables: every other wrapper class below is defined with this one
// somewhere up its list of base wrappers.
const char* LuaUI_NodeWrapper::GetMetatableName() { return "zelUINode"; }
// ChainOf gets no wrapper classes here, so nothing comes ahead of this class's own methods table
// in its chain.
binding::MethodChain LuaUI_NodeWrapper::Methods() { return ChainOf<>(methods); }
// Registers the same chain that Methods returns, so the methods that RegisterMethods installs
// match the ones RegisterWrapperMetatables gives the metatable.
void LuaUI_NodeWrapper::RegisterMethods(lua_State* L) { binding::RegisterMethodChain(L, Methods()); }

// Each line gives a wrapper class, its metatable name, then the wrapper classes it builds on, for
// example zelUI_Popup lists three. A class defined here only gets a metatable when it also has a
// row in kMetatables.
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_SubViewWrapper, "zelSubView", LuaUI_NodeWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaControlViewWrapper, "zelControlView", LuaUI_SubViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaInteractiveControlViewWrapper, "zelInteractiveControlView", LuaControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_ButtonWrapper, "zelButton", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_TextButtonWrapper, "zelUI_TextButton", LuaUI_ButtonWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_DisclosureButtonWrapper, "zelUI_DisclosureTriangleButton",
                              LuaUI_TextButtonWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_PictureButtonWrapper, "zelUI_PictureButton", LuaUI_ButtonWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_PopupWrapper, "zelUI_Popup", LuaUI_ButtonWrapper,
                              LuaInteractiveControlViewWrapper, LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaCheckboxWrapper, "zelCheckbox", LuaInteractiveControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaRadioButtonWrapper, "zelRadioButton", LuaInteractiveControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaRadioGroupWrapper, "zelRadioGroup", LuaControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_HotTextButtonWrapper, "zelHotTextButton", LuaInteractiveControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_HotTextNumberWrapper, "zelHotTextNumber", LuaInteractiveControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_HotTextTimecodeWrapper, "zelHotTextTimecode", LuaUI_HotTextNumberWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_KnobWrapper, "zelKnob", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_SliderWrapper, "zelUI_Slider", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_ScrollBarWrapper, "zelUI_ScrollBar", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_ScrollViewWrapper, "zelScrollView", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_SearchBoxWrapper, "zelSearchBox", LuaInteractiveControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaTextEditWrapper, "zelEditText", LuaInteractiveControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaStaticTextWrapper, "zelStaticText", LuaControlViewWrapper,
                              LuaTextControlBaseWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_StaticImageWrapper, "zelUI_StaticImage", LuaControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_ListBoxWrapper, "zelListBox", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_ListBoxItemWrapper, "zelUI_ListBoxItem", LuaInteractiveControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaDividerWrapper, "zelDivider", LuaControlViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_SplitterViewWrapper, "zelSplitterView", LuaUI_SubViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_ArrangementViewWrapper, "zelArrangementView", LuaUI_SubViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_SectionViewWrapper, "zelSectionView", LuaUI_SubViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaUI_TabWellWrapper, "zelTabWell", LuaUI_SubViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaOS_WindowWrapper, "zelOS_Window", LuaUI_NodeWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaDialogWrapper, "zelLuaDialog", LuaOS_WindowWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaOverlaySubViewWrapper, "zelOverlaySubView", LuaUI_SubViewWrapper)
ZELLUA_DEFINE_CONTROL_WRAPPER(LuaPopupWindowWrapper, "zelLuaPopupWindow", LuaOS_WindowWrapper)

namespace {

// Every wrapper class with a metatable, in the order they are made.
struct WrapperMetatable {
  // Holds function addresses rather than their results, so the name and the chain are fetched only
  // when RegisterWrapperMetatables runs, and the table stays constexpr.
  const char* (*name)();
  // The wrapper's whole chain of method tables, as handed to OpenMetatable.
  binding::MethodChain (*methods)();
};

// Takes the static GetMetatableName and Methods of the wrapper class W; each listed class has to
// declare both.
template <class W>
constexpr WrapperMetatable MetatableOf() {
  return {&W::GetMetatableName, &W::Methods};
}

// RegisterWrapperMetatables opens these in array order. The tab well and popup window metatables
// must be in this list, or their extra fields are skipped.
constexpr WrapperMetatable kMetatables[] = {
    MetatableOf<LuaUI_NodeWrapper>(),
    MetatableOf<LuaUI_SubViewWrapper>(),
    MetatableOf<LuaControlViewWrapper>(),
    MetatableOf<LuaInteractiveControlViewWrapper>(),
    MetatableOf<LuaUI_ButtonWrapper>(),
    MetatableOf<LuaUI_TextButtonWrapper>(),
    MetatableOf<LuaUI_DisclosureButtonWrapper>(),
    MetatableOf<LuaUI_PictureButtonWrapper>(),
    MetatableOf<LuaUI_PopupWrapper>(),
    MetatableOf<LuaCheckboxWrapper>(),
    MetatableOf<LuaRadioButtonWrapper>(),
    MetatableOf<LuaRadioGroupWrapper>(),
    MetatableOf<LuaUI_HotTextButtonWrapper>(),
    MetatableOf<LuaUI_HotTextNumberWrapper>(),
    MetatableOf<LuaUI_HotTextTimecodeWrapper>(),
    MetatableOf<LuaUI_KnobWrapper>(),
    MetatableOf<LuaUI_SliderWrapper>(),
    MetatableOf<LuaUI_ScrollBarWrapper>(),
    MetatableOf<LuaUI_ScrollViewWrapper>(),
    MetatableOf<LuaUI_SearchBoxWrapper>(),
    MetatableOf<LuaTextEditWrapper>(),
    MetatableOf<LuaStaticTextWrapper>(),
    MetatableOf<LuaUI_StaticImageWrapper>(),
    MetatableOf<LuaUI_ListBoxWrapper>(),
    MetatableOf<LuaUI_ListBoxItemWrapper>(),
    MetatableOf<LuaDividerWrapper>(),
    MetatableOf<LuaUI_SplitterViewWrapper>(),
    MetatableOf<LuaUI_ArrangementViewWrapper>(),
    MetatableOf<LuaUI_SectionViewWrapper>(),
    MetatableOf<LuaUI_TabWellWrapper>(),
    MetatableOf<LuaOS_WindowWrapper>(),
    MetatableOf<LuaDialogWrapper>(),
    MetatableOf<LuaOverlaySubViewWrapper>(),
    MetatableOf<LuaPopupWindowWrapper>(),
    MetatableOf<LuaUI_WebViewWrapper>(),
};

// The factory's table: the first row whose node class the node is of decides its wrapper. A
// class comes before every listed class it derives from; otherwise the rows keep their order,
// so of two unrelated listed bases of a node the earlier row wins.
struct FactoryRow {
  // True when the node is of this row's node class or one derived from it.
  bool (*matches)(UI_Node* node);
  // Makes the wrapper for the node, pushes it on the Lua stack and returns it.
  LuaControlWrapperBase* (*push)(lua_State* L, const UI_NodeP& node);
};

// Neither lambda captures anything, so each converts to a plain function pointer and the row can
// be constexpr.
template <class NodeClass, class W>
constexpr FactoryRow RowOf() {
  return {[](UI_Node* node) { return dynamic_cast<NodeClass*>(node) != nullptr; },
          [](lua_State* L, const UI_NodeP& node) -> LuaControlWrapperBase* {
            // The wrapper class W decides the metatable the node gets in Lua.
            return CreateAndPushControlWrapper<W>(L, node);
          }};
}

// The factory scans this table from the top, so a more derived class must sit above its base. For
// example, a UI_TextButton node hits its own row before the UI_Button row and gets
// LuaUI_TextButtonWrapper. A UI_Button of none of the classes above it gets LuaUI_ButtonWrapper,
// and a UI_SubView of no earlier class falls to the last row.
constexpr FactoryRow kFactoryRows[] = {
    RowOf<UI_StaticText, LuaStaticTextWrapper>(),
    RowOf<UI_Dialog, LuaDialogWrapper>(),
    RowOf<LuaPopupWindow, LuaPopupWindowWrapper>(),
    RowOf<zelwebview::ZELWebView, LuaUI_WebViewWrapper>(),
    RowOf<OS_Window, LuaOS_WindowWrapper>(),
    RowOf<controls::UI_HotTextTimecode, LuaUI_HotTextTimecodeWrapper>(),
    RowOf<UI_HotTextNumber, LuaUI_HotTextNumberWrapper>(),
    RowOf<UI_Knob, LuaUI_KnobWrapper>(),
    RowOf<UI_ScrollBar, LuaUI_ScrollBarWrapper>(),
    RowOf<UI_Slider, LuaUI_SliderWrapper>(),
    RowOf<UI_Popup, LuaUI_PopupWrapper>(),
    RowOf<LuaMultiColumnTree, LuaMultiColumnTreeWrapper>(),
    RowOf<UI_Checkbox, LuaCheckboxWrapper>(),
    RowOf<UI_RadioButton, LuaRadioButtonWrapper>(),
    RowOf<UI_RadioGroup, LuaRadioGroupWrapper>(),
    RowOf<UI_SearchBox, LuaUI_SearchBoxWrapper>(),
    RowOf<UI_StaticImage, LuaUI_StaticImageWrapper>(),
    RowOf<UI_TextEdit, LuaTextEditWrapper>(),
    RowOf<UI_PictureButton, LuaUI_PictureButtonWrapper>(),
    RowOf<UI_DisclosureTriangleButton, LuaUI_DisclosureButtonWrapper>(),
    RowOf<UI_TextButton, LuaUI_TextButtonWrapper>(),
    RowOf<UI_Button, LuaUI_ButtonWrapper>(),
    RowOf<UI_ScrollView, LuaUI_ScrollViewWrapper>(),
    RowOf<UI_HotTextButton, LuaUI_HotTextButtonWrapper>(),
    RowOf<UI_ListBox, LuaUI_ListBoxWrapper>(),
    RowOf<UI_ListBoxItem, LuaUI_ListBoxItemWrapper>(),
    RowOf<UI_InteractiveControlView, LuaInteractiveControlViewWrapper>(),
    RowOf<UI_Divider, LuaDividerWrapper>(),
    RowOf<UI_ControlView, LuaControlViewWrapper>(),
    RowOf<UI_SplitterView, LuaUI_SplitterViewWrapper>(),
    RowOf<UI_ArrangementView, LuaUI_ArrangementViewWrapper>(),
    RowOf<UI_SectionView, LuaUI_SectionViewWrapper>(),
    RowOf<UI_TabWell, LuaUI_TabWellWrapper>(),
    RowOf<LuaOverlaySubView, LuaOverlaySubViewWrapper>(),
    RowOf<UI_SubView, LuaUI_SubViewWrapper>(),
};

}  // namespace

// Makes every metatable in kMetatables first, then adds the per-class fields to metatables that
// now exist.
void RegisterWrapperMetatables(lua_State* L) {
  for (const WrapperMetatable& metatable : kMetatables) {
    // Makes sure two free stack slots exist before each metatable is opened, raising
    // kControlsStackMessage when the stack cannot grow.
    luaL_checkstack(L, 2, kControlsStackMessage);
    binding::OpenMetatable(L, metatable.name(), metatable.methods());
  }
  // The metatable is on the stack only when PushMetatable returns true, which is why the pop is
  // inside the branch. The stack is left as it was either way.
  if (binding::PushMetatable(L, LuaUI_TabWellWrapper::GetMetatableName())) {
    SetTabWellFields(L);
    lua_pop(L, 1);
  }
  // Same pattern as the tab well: the popup window's fields go on its already opened metatable,
  // and it is popped only when it was pushed.
  if (binding::PushMetatable(L, LuaPopupWindowWrapper::GetMetatableName())) {
    SetPopupWindowFields(L);
    lua_pop(L, 1);
  }
}

// A null node pushes nothing and returns null, and PushNodeOrNil then pushes nil in its place.
// Otherwise exactly one wrapper is pushed.
LuaControlWrapperBase* LuaControlWrapperFactory(const UI_NodeP& node, lua_State* L) {
  if (!node) return nullptr;
  // Each row's dynamic_cast is tried in table order; the first row that matches makes the wrapper,
  // so the rows are never checked for more than one match.
  for (const FactoryRow& row : kFactoryRows)
    if (row.matches(node.get())) return row.push(L, node);
  // A node of no listed class still gets a wrapper, with only the plain node methods of zelUINode.
  return CreateAndPushControlWrapper<LuaUI_NodeWrapper>(L, node);
}

}  // namespace zellua::ui
