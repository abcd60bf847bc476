// The overlay sub view and its one method.
#include "zellua/ui/LuaOverlaySubView.h"

#include "zellua/limner/LimnerLua.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/MethodRows.h"

namespace zellua::ui {

LuaOverlaySubView::LuaOverlaySubView() { UI_SetStateFlags(kOverlayStateFlag); }
LuaOverlaySubView::~LuaOverlaySubView() = default;

bool LuaOverlaySubView::UI_DoMouseEvent(UI_Node*, const zelui::ui::MouseEvent&) { return false; }

void LuaOverlaySubView::MyDispatchDrawToChildren(::limner::Limner& context) {
  // Held, so that a child's drawing that removes children leaves the count behind it.
  const auto self = HoldNode(this);
  const zelui::ui::UI_NodeContainer& children = UI_GetContainer();
  for (std::ptrdiff_t index = 0; index < children.ChildSize(); ++index)
    UI_DispatchDrawToChild(children.ChildGet(index), context);
}

namespace {

// DispatchDrawToChildren(context): nothing for a context out of scope. The view and the context
// are held while its children's drawing hooks run.
int DispatchDrawToChildren(lua_State*, LuaOverlaySubView& view, const limner::HeldContext& context) {
  if (context) view.MyDispatchDrawToChildren(*context);
  return 0;
}

}  // namespace

const luaL_Reg LuaOverlaySubViewWrapper::methods[] = {
    {"DispatchDrawToChildren", rows::Method<rows::Control<LuaOverlaySubView>, DispatchDrawToChildren, rows::Context>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
