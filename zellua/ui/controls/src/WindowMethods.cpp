// The OS window's methods ("zelOS_Window").
#include <optional>

#include "zellua/limner/Converters.h"
#include "zellua/ui/ControlBindings.h"
#include "zellua/ui/MethodRows.h"
#include "zelui/ui/OS_Window.h"

namespace zellua::ui {

using zelui::ui::OS_Window;
using zelui::ui::Rect32;

namespace {

using namespace rows;

int SetGlobalStructureRect(lua_State*, OS_Window& window, const Rect32& rect) {
  window.UI_SetGlobalStructureRect(rect);
  return 0;
}

int GetGlobalStructureRect(lua_State* L, OS_Window& window) {
  return limner::PushRect32ToLua(L, window.UI_GetGlobalStructureRect());
}

// SetOwner(owner): a wrapper's window becomes the owner; anything that is no userdata clears it.
// The owner is weak, and a window that would own itself, directly or further up, keeps its owner.
struct Owner {
  // No userdata, or the owner's wrapper.
  using Raw = std::optional<Slot>;
  static constexpr bool kMayRunLua = false;
  static Raw Check(lua_State* L, int index) {
    if (!lua_isuserdata(L, index)) return std::nullopt;
    return Wrapper::Check(L, index);
  }
  // Clears: none; a released owner: null.
  static std::optional<UI_Node*> Convert(const Raw& raw) {
    if (!raw) return std::nullopt;
    return Wrapper::Convert(*raw);
  }
};

// A released owner sets nothing before the node is converted to a window.
int SetOwner(lua_State*, UI_Node& node, std::optional<UI_Node*> owner) {
  if (owner && *owner == nullptr) return 0;
  OS_Window& window = *ConvertNode<OS_Window>(&node);
  window.SetOwner(owner ? zelcore::utility::NonOptionalDynamicCast<zelui::ui::UI_Window>(*owner) : nullptr);
  return 0;
}

}  // namespace

const luaL_Reg LuaOS_WindowWrapper::methods[] = {
    {"UI_SetGlobalStructureRect", Method<Control<OS_Window>, SetGlobalStructureRect, IntegerRect>},
    {"UI_GetGlobalStructureRect", Method<Control<OS_Window>, GetGlobalStructureRect>},
    {"SetOwner", Method<Control<UI_Node>, SetOwner, Owner>},
    {"UI_Activate", Set<OS_Window, &OS_Window::UI_Activate>},
    {nullptr, nullptr}};

}  // namespace zellua::ui
