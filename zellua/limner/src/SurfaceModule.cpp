// "zelSurfaceInterface": drawing surfaces. A surface proxy is a LimnerProxy {context it came from,
// surface, -, owned}. GetSurface lends the context's surface (not owned; dead when the context's
// scope ends); CreateOffscreenSurface makes an owned one holding one counted reference. A dead
// surface reports "Attempting to use an out-of-scope SurfaceInterface" and gives no values. The
// context field gives the supplier of brushes, fonts and pens: without it (an offscreen surface no
// context was made over) DrawString, MeasureStringWidth, StrokePath with a colour and FillPath
// give no values. A method checks that its surface is live before it reads its arguments, and takes
// the surface again after them: reading a table may run its metamethods, which may release it.
#include <cmath>
#include <string>

#include "LimnerInternal.h"
#include "zelcore/Strings.h"
#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Text.h"
#include "zellua/limner/Converters.h"
#include "zelui/ControlView.h"
#include "zelui/controls/UI_ControlView.h"

namespace zellua::limner {

// The metatable name that zellua_checkSurface looks for; it differs from the class name on the
// next line, which is the name the module is opened under.
const char* const kZelLuaSurfaceInterfaceMetaTableName = "zellua.zelSurfaceInterface";
const char* const kZelLuaSurfaceInterfaceClassName = "zelSurfaceInterface";

namespace {

using ::limner::SurfaceInterface;

::limner::SurfaceInterface* LiveSurface(LimnerProxy* proxy) {
  // Every method goes through this before touching the surface; a proxy with a null surface yields
  // null here, and each caller then returns zero results.
  if (!proxy->surface) ZELLUA_FAIL("Attempting to use an out-of-scope SurfaceInterface", nullptr);
  return proxy->surface;
}

// Self of a method that reads arguments: the proxy while its surface is live; null (after the
// out-of-scope report) for a dead one.
LimnerProxy* LiveSelf(lua_State* L) {
  // zellua_checkSurface rejects a first argument of the wrong type, while LiveSurface reports a
  // dead surface; either way the caller stops before reading any other argument.
  LimnerProxy* proxy = zellua_checkSurface(L, 1);
  return LiveSurface(proxy) ? proxy : nullptr;
}

// The supplier of the context the surface came from; null when there is none.
::limner::SupplierInterface* SupplierOf(LimnerProxy* proxy) {
  return proxy->object ? proxy->object->GetSupplier() : nullptr;
}

// Path, shader and image arguments are checked in two steps. CheckPath, CheckShader or CheckImage
// test only the type, in argument order. These helpers test liveness after every argument has been
// read, because a later table argument may run metamethods that release them.
const ::limner::PathP* LivePathArgument(PathBlock* block) {
  if (!block->object) ZELLUA_FAIL("Attempting to use a released PathInterface", nullptr);
  return block->object;
}

const ::limner::ShaderP* LiveShaderArgument(ShaderBlock* block) {
  if (!block->object) ZELLUA_FAIL("Attempting to use a released ShaderInterface", nullptr);
  return block->object;
}

const ::limner::ImageInterface* LiveImageArgument(ImageBlock* block) {
  if (!block->image) ZELLUA_FAIL("Attempting to use an out-of-scope ImageInterface", nullptr);
  return block->image;
}

// An optional integer flag: absent is true, 0 false.
bool OptFlag(lua_State* L, int index) { return binding::OptInteger<int>(L, index, 1) != 0; }

// Release and __gc: an owned surface drops its reference; the proxy goes dead.
void DropSurface(LimnerProxy* proxy) {
  // The surface pointer and the owned flag are saved before InvalidateProxy, so the reference can
  // still be dropped once the proxy is already dead.
  UnlinkSurfaceProxy(proxy);
  SurfaceInterface* surface = proxy->surface;
  const bool owned = proxy->owned;
  InvalidateProxy(proxy);
  // Clearing owned makes a second Release, or the __gc that follows a Release, skip the
  // surface->Release below. The condition owned && surface is then false whatever the surface
  // field holds.
  proxy->owned = false;
  if (owned && surface) surface->Release();
}

// __tostring prints the first field: the context the surface came from.
void ReleaseSurface(void* block) { DropSurface(static_cast<LimnerProxy*>(block)); }
const binding::ObjectLifetime kLifetime{kZelLuaSurfaceInterfaceClassName, ReleaseSurface,
                                        binding::MemberAddress<LimnerProxy, &LimnerProxy::object>};

int Release(lua_State* L) {
  // Only the type is checked, not liveness, so Release on a dead surface gives no out-of-scope
  // report.
  zellua_checkSurface(L, 1);
  return binding::ReleaseObject(L);
}

int PushStateStack(lua_State* L) {
  // No arguments follow self here, so one liveness check is enough. The same holds for
  // PopStateStack, GetTransform, GetClipBounds, GetAntiAliasPolicy, GetSurfaceImage and Flush.
  if (SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1))) surface->PushStateStack();
  return 0;
}

int PopStateStack(lua_State* L) {
  if (SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1))) surface->PopStateStack();
  return 0;
}

// DrawString(text, x, y, colour [, alignment [, size [, truncation width [, truncation]]]])
int DrawString(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  // Only the type is checked here, so bad text fails before the other arguments are read. The text
  // itself is converted by CheckText at the draw call, after every argument has been read.
  luaL_checkstring(L, 2);
  const int x = binding::CheckInteger<int>(L, 3);
  const int y = binding::CheckInteger<int>(L, 4);
  zelcore::ColorRGBA color;
  GetColorRGBAFromLua(L, 5, color);
  // Omitted trailing arguments fall back to kTextAlignment_Default, the control view's default
  // text size, a truncation width of 0 and kTextTruncation_None.
  const int alignment = binding::OptInteger<int>(L, 6, ::limner::kTextAlignment_Default);
  const float size = OptFloat(L, 7, zelui::controls::UI_ControlView::DefaultTextSize());
  const float truncationWidth = OptFloat(L, 8, 0.0f);
  const int truncation = binding::OptInteger<int>(L, 9, ::limner::kTextTruncation_None);
  SurfaceInterface* surface = LiveSurface(proxy);
  ::limner::SupplierInterface* supplier = SupplierOf(proxy);
  // A missing supplier returns with no report, unlike a dead surface, which was reported by
  // LiveSurface.
  if (!surface || !supplier) return 0;
  // A new solid brush and a new font (font name index 0 at the given size) are made from the
  // supplier on every call.
  surface->DrawString(binding::CheckText(L, 2), x, y, supplier->CreateSolidBrush(color),
                      supplier->CreateFont(zelui::ui::GetFontName(0), size),
                      static_cast<::limner::TextAlignment>(alignment), static_cast<::limner::TextTruncation>(truncation),
                      truncationWidth);
  return 0;
}

int MeasureStringWidth(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  luaL_checkstring(L, 2);
  const float size = OptFloat(L, 3, zelui::controls::UI_ControlView::DefaultTextSize());
  SurfaceInterface* surface = LiveSurface(proxy);
  ::limner::SupplierInterface* supplier = SupplierOf(proxy);
  if (!surface || !supplier) return 0;
  // The width comes back as a Lua number; nothing is pushed when the surface is dead or has no
  // supplier.
  lua_pushnumber(L, surface->MeasureStringWidth(binding::CheckText(L, 2),
                                                supplier->CreateFont(zelui::ui::GetFontName(0), size)));
  return 1;
}

int PaintRect(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  zelcore::RectF32 rect;
  GetRectF32FromLua(L, 2, rect);
  zelcore::ColorRGBA color;
  GetColorRGBAFromLua(L, 3, color);
  // The surface is taken again after the rectangle and colour tables are read. If their reading
  // released it, nothing is painted.
  if (SurfaceInterface* surface = LiveSurface(proxy)) surface->PaintRect(rect, color);
  return 0;
}

// DrawOutline(rect, colour [, rounding [, line width]]), all corners.
int DrawOutline(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  zelcore::RectF32 rect;
  GetRectF32FromLua(L, 2, rect);
  zelcore::ColorRGBA color;
  GetColorRGBAFromLua(L, 3, color);
  const float rounding = OptFloat(L, 4, 0.0f);
  const float lineWidth = OptFloat(L, 5, 1.0f);
  if (SurfaceInterface* surface = LiveSurface(proxy)) surface->DrawOutline(rect, color, rounding, lineWidth);
  return 0;
}

int DrawRoundedFill(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  zelcore::RectF32 rect;
  GetRectF32FromLua(L, 2, rect);
  zelcore::ColorRGBA color;
  GetColorRGBAFromLua(L, 3, color);
  // Unlike in DrawOutline, the rounding is required here and has no default.
  const float rounding = CheckFloat(L, 4);
  if (SurfaceInterface* surface = LiveSurface(proxy)) surface->DrawRoundedFill(rect, color, rounding);
  return 0;
}

// StrokePath(path, pen) with exactly three arguments; StrokePath(path, colour, width) otherwise,
// with a pen made for the call.
int StrokePath(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  PathBlock* path = CheckPath(L, 2);
  // The form is chosen by stack size alone, counting self. s:StrokePath(p, pen) gives 3 and takes
  // the pen branch. s:StrokePath(p, {1,0,0,1}, 2) gives 4 and builds a pen. s:StrokePath(p, pen,
  // nil) also gives 4, so its pen is then read as a colour.
  if (lua_gettop(L) == 3) {
    PenBlock* pen = CheckPen(L, 3);
    SurfaceInterface* surface = LiveSurface(proxy);
    if (!surface) return 0;
    // Liveness is checked surface first, then path, then pen; the first dead one stops the call,
    // and its report is the one given.
    const ::limner::PathP* livePath = LivePathArgument(path);
    if (!livePath) return 0;
    const ::limner::PenP* livePen = LivePen(pen);
    if (!livePen) return 0;
    surface->StrokePath(*livePath, *livePen);
    return 0;
  }
  zelcore::ColorRGBA color;
  GetColorRGBAFromLua(L, 3, color);
  const float width = CheckFloat(L, 4);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  const ::limner::PathP* livePath = LivePathArgument(path);
  ::limner::SupplierInterface* supplier = SupplierOf(proxy);
  // A dead path and a missing supplier both end the call here; only the dead path gets a report,
  // from LivePathArgument.
  if (!livePath || !supplier) return 0;
  surface->StrokePath(*livePath, supplier->CreatePen(color, width));
  return 0;
}

int FillPath(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  PathBlock* path = CheckPath(L, 2);
  zelcore::ColorRGBA color;
  GetColorRGBAFromLua(L, 3, color);
  // Passing nothing or any nonzero integer asks for non-zero winding; only 0 turns it off.
  const bool nonZeroWinding = OptFlag(L, 4);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  const ::limner::PathP* livePath = LivePathArgument(path);
  ::limner::SupplierInterface* supplier = SupplierOf(proxy);
  if (!livePath || !supplier) return 0;
  surface->FillPath(*livePath, supplier->CreateSolidBrush(color), nonZeroWinding);
  return 0;
}

int ShadePath(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  PathBlock* path = CheckPath(L, 2);
  ShaderBlock* shader = CheckShader(L, 3);
  const bool nonZeroWinding = OptFlag(L, 4);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  const ::limner::PathP* livePath = LivePathArgument(path);
  if (!livePath) return 0;
  const ::limner::ShaderP* liveShader = LiveShaderArgument(shader);
  if (!liveShader) return 0;
  // Both the path and the shader are dereferenced only after their liveness checks, so a released
  // handle is never read.
  surface->ShadePath(*livePath, *liveShader, nonZeroWinding);
  return 0;
}

int Transform(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  zelcore::MatrixF32 matrix;
  // The matrix argument is read in full before the surface is taken again; a dead surface after
  // that applies nothing.
  GetMatrixF32FromLua(L, 2, matrix);
  if (SurfaceInterface* surface = LiveSurface(proxy)) surface->Transform(matrix);
  return 0;
}

int GetTransform(lua_State* L) {
  SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1));
  // The transform is pushed with PushMatrixF32ToLua; a dead surface yields no value rather than an
  // identity matrix.
  return surface ? PushMatrixF32ToLua(L, surface->GetTransform()) : 0;
}

int Clip(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  PathBlock* path = CheckPath(L, 2);
  const bool nonZeroWinding = OptFlag(L, 3);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  if (const ::limner::PathP* livePath = LivePathArgument(path)) surface->Clip(*livePath, nonZeroWinding);
  return 0;
}

int GetClipBounds(lua_State* L) {
  SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1));
  return surface ? PushRectF32ToLua(L, surface->GetClipBounds()) : 0;
}

// The rectangle rounded outward to integers.
zelcore::Rect32 Outward(const zelcore::RectF32& rect) {
  const double left = std::floor(rect.left);
  const double top = std::floor(rect.top);
  // Right and bottom are summed in double, so a float left plus width is not rounded before ceil.
  // Example: left 1.5, top 2.2, width 3, height 0.5 gives left 1, top 2, right ceil(4.5) = 5 and
  // bottom ceil(2.7) = 3. The result is {1, 2, 4, 1}.
  const double right = std::ceil(static_cast<double>(rect.left) + rect.width);
  const double bottom = std::ceil(static_cast<double>(rect.top) + rect.height);
  // Each of the four values passes through ClampToInteger before it becomes an int.
  return zelcore::Rect32{binding::ClampToInteger<int>(left), binding::ClampToInteger<int>(top),
                         binding::ClampToInteger<int>(right - left), binding::ClampToInteger<int>(bottom - top)};
}

int IsWithinClipBounds(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  zelcore::RectF32 rect;
  GetRectF32FromLua(L, 2, rect);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  // The answer is pushed as the integer 1 or 0, not as a boolean. In Lua, 0 is truthy, so scripts
  // must compare the result with 1.
  lua_pushinteger(L, surface->IsWithinClipBounds(Outward(rect)) ? 1 : 0);
  return 1;
}

// DrawImage(image, top-left point [, opacity])
int DrawImage(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  ImageBlock* image = CheckImage(L, 2);
  zelcore::PointF32 topLeft;
  GetPointF32FromLua(L, 3, topLeft);
  const float opacity = OptFloat(L, 4, 1.0f);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  if (const ::limner::ImageInterface* liveImage = LiveImageArgument(image))
    surface->DrawImage(*liveImage, topLeft, opacity);
  return 0;
}

// DrawImage2(image, destination rect [, source rect [, opacity]])
int DrawImage2(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  ImageBlock* image = CheckImage(L, 2);
  zelcore::RectF32 destination;
  GetRectF32FromLua(L, 3, destination);
  zelcore::RectF32 source;
  // An explicit nil counts as absent, so an opacity can follow an omitted source, as in
  // DrawImage2(img, dst, nil, 0.5). The surface then gets a null source pointer.
  const bool hasSource = !lua_isnoneornil(L, 4);
  if (hasSource) GetRectF32FromLua(L, 4, source);
  const float opacity = OptFloat(L, 5, 1.0f);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  if (const ::limner::ImageInterface* liveImage = LiveImageArgument(image))
    surface->DrawImage(*liveImage, destination, hasSource ? &source : nullptr, opacity);
  return 0;
}

// Takes 0, 1 or 2; any other number changes nothing.
int SetAntiAliasPolicy(lua_State* L) {
  LimnerProxy* proxy = LiveSelf(L);
  if (!proxy) return 0;
  // luaL_checknumber accepts fractions. Comparing before the cast keeps 1.5 from being truncated
  // into a valid policy, so 1.5 changes nothing.
  const lua_Number policy = luaL_checknumber(L, 2);
  SurfaceInterface* surface = LiveSurface(proxy);
  if (!surface) return 0;
  if (policy == ::limner::kAntiAliasPolicy_None || policy == ::limner::kAntiAliasPolicy_Med ||
      policy == ::limner::kAntiAliasPolicy_High)
    surface->SetAntiAliasPolicy(static_cast<::limner::AntiAliasPolicy>(static_cast<int>(policy)));
  return 0;
}

int GetAntiAliasPolicy(lua_State* L) {
  SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1));
  if (!surface) return 0;
  // The policy is pushed as an integer, the same value as the matching kAntiAliasPolicy_ constant
  // in the table below.
  lua_pushinteger(L, surface->GetAntiAliasPolicy());
  return 1;
}

int GetSurfaceImage(lua_State* L) {
  SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1));
  if (!surface) return 0;
  // The image is taken from the surface's GetSurfaceImage and pushed as image userdata; one value
  // is returned.
  PushImageToLua(L, surface->GetSurfaceImage().get());
  return 1;
}

int Flush(lua_State* L) {
  if (SurfaceInterface* surface = LiveSurface(zellua_checkSurface(L, 1))) surface->Flush();
  return 0;
}

// These are the method names that Lua sees on each surface userdata. Every one takes the surface
// as its first argument.
const luaL_Reg kMethods[] = {{"PushStateStack", PushStateStack},
                             {"PopStateStack", PopStateStack},
                             {"DrawString", DrawString},
                             {"MeasureStringWidth", MeasureStringWidth},
                             {"PaintRect", PaintRect},
                             {"DrawOutline", DrawOutline},
                             {"DrawRoundedFill", DrawRoundedFill},
                             {"StrokePath", StrokePath},
                             {"FillPath", FillPath},
                             {"ShadePath", ShadePath},
                             {"Transform", Transform},
                             {"GetTransform", GetTransform},
                             {"Clip", Clip},
                             {"GetClipBounds", GetClipBounds},
                             {"IsWithinClipBounds", IsWithinClipBounds},
                             {"DrawImage", DrawImage},
                             {"DrawImage2", DrawImage2},
                             {"SetAntiAliasPolicy", SetAntiAliasPolicy},
                             {"GetAntiAliasPolicy", GetAntiAliasPolicy},
                             {"GetSurfaceImage", GetSurfaceImage},
                             {"Flush", Flush},
                             {"Release", Release},
                             {nullptr, nullptr}};

// These constants are published on the module table. Scripts can then pass the same integers that
// SetAntiAliasPolicy compares against and that DrawString casts to its alignment and truncation
// enums.
const binding::IntConstant kConstants[] = {{"kAntiAliasPolicy_None", ::limner::kAntiAliasPolicy_None},
                                           {"kAntiAliasPolicy_Med", ::limner::kAntiAliasPolicy_Med},
                                           {"kAntiAliasPolicy_High", ::limner::kAntiAliasPolicy_High},
                                           {"kTextAlignment_Left", ::limner::kTextAlignment_Left},
                                           {"kTextAlignment_Center", ::limner::kTextAlignment_Center},
                                           {"kTextAlignment_Right", ::limner::kTextAlignment_Right},
                                           {"kTextAlignment_Default", ::limner::kTextAlignment_Default},
                                           {"kTextTruncation_None", ::limner::kTextTruncation_None},
                                           {"kTextTruncation_End", ::limner::kTextTruncation_End},
                                           {"kTextTruncation_EndEllipsis", ::limner::kTextTruncation_EndEllipsis},
                                           {"kTextTruncation_PathEllipsis", ::limner::kTextTruncation_PathEllipsis},
                                           {nullptr, 0}};

}  // namespace

// Checks the userdata's type by metatable name only. Whether its surface is live is left to
// LiveSurface at each caller.
LimnerProxy* zellua_checkSurface(lua_State* L, int index) {
  return binding::CheckUserdata<LimnerProxy>(L, index, kZelLuaSurfaceInterfaceMetaTableName);
}

namespace {

int OpenSurface(lua_State* L) {
  // The module offers no free functions, only the methods, the constants and the lifetime hooks of
  // DropSurface.
  return binding::OpenModule(L, kZelLuaSurfaceInterfaceMetaTableName, kMethods, kZelLuaSurfaceInterfaceClassName,
                             binding::kNoFunctions, kConstants, &kLifetime);
}

}  // namespace

}  // namespace zellua::limner

// Exposes OpenSurface as a luaopen_ entry point, which Lua's loader looks up by name when the
// module is required.
ZELLUA_OPENER(luaopen_zellua_limner_zelSurfaceInterface, zellua::limner::OpenSurface)
