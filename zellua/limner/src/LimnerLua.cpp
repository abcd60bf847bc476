// "zelLimner": drawing contexts. A context proxy is a LimnerProxy whose environment table keeps
// the surface proxies it refers to alive: [1] the one GetSurface made, [2] for a context of
// NewLimner the surface proxy it was made over. A context lent by native code is not owned and
// goes dead when its scope ends; a context of NewLimner is owned and holds a counted reference to
// its surface. Released while native code still draws with it, an owned context goes dead at once
// and is deleted when that code is done (LimnerProxy::owner). A dead context reports "Attempting to
// use an out-of-scope Limner" and gives no values.
//
// A function makes the userdata it returns before it takes the context (or surface) from its
// argument: the allocation may run a finaliser that releases that argument.
//
// NewLimner lends the surface proxy it is given the new context (its supplier makes the surface's
// brushes, fonts and pens). The contexts made over one surface proxy form a list, newest first;
// when one goes, the surface proxy gets back the context it had before, whichever order they go
// in.
#include <algorithm>
#include <memory>
#include <string>

#include "LimnerInternal.h"
#include "zelcore/Strings.h"
#include "zellua/binding/Assert.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Text.h"
#include "zelui/ControlView.h"
#include "zelui/controls/UI_ControlView.h"
#include "zelui/NodeManager.h"

namespace zellua::limner {

const char* const kZelLuaLimnerMetaTableName = "zellua.zelLimner";
const char* const kZelLuaLimnerClassName = "zelLimner";

std::map<::limner::Limner*, std::vector<LimnerProxy*>> sLinkedObjects;

namespace {

constexpr int kCachedSurfaceSlot = 1;
constexpr int kGivenSurfaceSlot = 2;

// A new empty context proxy with an environment table of its own.
LimnerProxy* PushContextProxy(lua_State* L) {
  LimnerProxy* proxy = PushEmptyBlock<LimnerProxy>(L, kZelLuaLimnerMetaTableName, luaopen_zellua_limner_zelLimner);
  lua_createtable(L, 2, 0);
  lua_setfenv(L, -2);
  return proxy;
}

LimnerProxy* PushSurfaceProxy(lua_State* L) {
  return PushEmptyBlock<LimnerProxy>(L, kZelLuaSurfaceInterfaceMetaTableName,
                                     luaopen_zellua_limner_zelSurfaceInterface);
}

// Keeps the value on top of the stack in a slot of the environment of the userdata at index.
void KeepInEnvironment(lua_State* L, int index, int slot) {
  lua_getfenv(L, index);
  lua_pushvalue(L, -2);
  lua_rawseti(L, -2, slot);
  lua_pop(L, 1);
}

// The surface proxy that GetSurface made from the context proxy, if any, goes dead and unlinked.
void DropCachedSurface(LimnerProxy* proxy) {
  if (LimnerProxy* cached = proxy->cachedSurface) {
    UnlinkSurfaceProxy(cached);
    InvalidateProxy(cached);
    proxy->cachedSurface = nullptr;
  }
}

// Takes a context of NewLimner out of the list of its surface proxy. The newest gives the surface
// proxy back the context it had before (unless the surface went dead meanwhile); an older one
// hands what it had before to the context made right after it, which gives that back in turn.
void LeaveGivenSurface(LimnerProxy* proxy) {
  LimnerProxy* given = proxy->givenSurface;
  if (given->newestContext == proxy) {
    given->newestContext = proxy->olderContext;
    if (given->object == proxy->object) given->object = proxy->previousContext;
  } else {
    for (LimnerProxy* newer = given->newestContext; newer; newer = newer->olderContext) {
      if (newer->olderContext != proxy) continue;
      newer->olderContext = proxy->olderContext;
      newer->previousContext = proxy->previousContext;
      break;
    }
  }
  proxy->givenSurface = nullptr;
  proxy->previousContext = nullptr;
  proxy->olderContext = nullptr;
}

// Lets go of a context proxy (Release and __gc): the surface proxy it made goes dead, the surface
// proxy it was made over gets back its earlier context, and an owned context is destroyed, now or,
// when native code still draws with it, once that code is done.
void DropContext(LimnerProxy* proxy) {
  DropCachedSurface(proxy);
  if (proxy->givenSurface) LeaveGivenSurface(proxy);
  InvalidateProxy(proxy);
  proxy->owner.reset();
}

// __gc and Release let go of the context; __tostring prints the context's address.
void ReleaseContext(void* block) { DropContext(static_cast<LimnerProxy*>(block)); }
const binding::ObjectLifetime kLifetime{kZelLuaLimnerClassName, ReleaseContext,
                                        binding::MemberAddress<LimnerProxy, &LimnerProxy::object>};

int Release(lua_State* L) {
  zellua_checkLimner(L, 1);
  return binding::ReleaseObject(L);
}

int CreateOffscreenSurface(lua_State* L) {
  LimnerProxy* proxy = zellua_checkLimner(L, 1);
  if (!LiveContext(proxy)) return 0;
  const int width = binding::CheckInteger<int>(L, 2);
  const int height = binding::CheckInteger<int>(L, 3);
  const bool opaque = lua_toboolean(L, 4) != 0;
  LimnerProxy* surfaceProxy = PushSurfaceProxy(L);
  ::limner::Limner* context = LiveContext(proxy);
  if (!context || !context->GetSupplier()) return 0;
  // Owned and never linked: it lives until released or collected.
  surfaceProxy->surface = context->GetSupplier()->CreateOffscreenSurface(width, height, opaque).detach();
  surfaceProxy->owned = true;
  return 1;
}

// The surface proxy is made once and kept in the context proxy's environment.
int GetSurface(lua_State* L) {
  LimnerProxy* proxy = zellua_checkLimner(L, 1);
  if (!LiveContext(proxy)) return 0;
  if (!proxy->cachedSurface) {
    LimnerProxy* surfaceProxy = PushSurfaceProxy(L);
    ::limner::Limner* context = LiveContext(proxy);
    if (!context) return 0;
    // Unless a finaliser run by the allocation took the surface itself.
    if (!proxy->cachedSurface) {
      surfaceProxy->object = context;
      surfaceProxy->surface = context->GetSurface();
      KeepInEnvironment(L, 1, kCachedSurfaceSlot);
      proxy->cachedSurface = surfaceProxy;
      SurfaceBeginScope(context, surfaceProxy);
      return 1;
    }
  }
  lua_getfenv(L, 1);
  lua_rawgeti(L, -1, kCachedSurfaceSlot);
  return 1;
}

int GetSupplier(lua_State* L) {
  ::limner::Limner* context = LiveContext(zellua_checkLimner(L, 1));
  if (!context) return 0;
  return PushSupplierToLua(L, context->GetSupplier());
}

// Library functions.

int SetRedrawDebugFlashDelay(lua_State* L) {
  zelui::ui::SetRedrawDebugFlashDelay(binding::CheckInteger<std::uint32_t>(L, 1));
  return 0;
}

int NewLimner(lua_State* L) {
  LimnerProxy* surfaceProxy = zellua_checkSurface(L, 1);
  LimnerProxy* proxy = PushContextProxy(L);
  if (!surfaceProxy->surface) ZELLUA_FAIL("Attempting to use an out-of-scope SurfaceInterface", 0);
  ::limner::SupplierInterface* supplier = surfaceProxy->surface->GetSupplier();
  if (!supplier) supplier = zelui::ui::UI_NodeManager::Get()->GetDefaultSupplier();
  proxy->owner = std::make_shared<::limner::Limner>(supplier, surfaceProxy->surface);
  proxy->object = proxy->owner.get();
  lua_pushvalue(L, 1);
  KeepInEnvironment(L, -2, kGivenSurfaceSlot);
  lua_pop(L, 1);
  proxy->givenSurface = surfaceProxy;
  proxy->previousContext = surfaceProxy->object;
  proxy->olderContext = surfaceProxy->newestContext;
  surfaceProxy->newestContext = proxy;
  surfaceProxy->object = proxy->object;
  return 1;
}

// MeasureStringWidth(text [, size [, font name]]): with the default supplier's font.
int MeasureStringWidth(lua_State* L) {
  luaL_checkstring(L, 1);
  const float size = OptFloat(L, 2, zelui::controls::UI_ControlView::DefaultTextSize());
  const char* fontName = luaL_optstring(L, 3, nullptr);
  ::limner::SupplierInterface* supplier = zelui::ui::UI_NodeManager::Get()->GetDefaultSupplier();
  const ::limner::FontP font =
      supplier->CreateFont(fontName ? binding::WideText(fontName) : zelui::ui::GetFontName(0), size);
  lua_pushnumber(L, font->MeasureStringWidth(binding::CheckText(L, 1)));
  return 1;
}

const luaL_Reg kMethods[] = {{"CreateOffscreenSurface", CreateOffscreenSurface},
                             {"GetSurface", GetSurface},
                             {"GetSupplier", GetSupplier},
                             {"Release", Release},
                             {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {{"SetRedrawDebugFlashDelay", SetRedrawDebugFlashDelay},
                               {"NewLimner", NewLimner},
                               {"MeasureStringWidth", MeasureStringWidth},
                               {nullptr, nullptr}};

}  // namespace

::limner::Limner* LiveContext(LimnerProxy* proxy) {
  if (!proxy->object) ZELLUA_FAIL("Attempting to use an out-of-scope Limner", nullptr);
  return proxy->object;
}

LimnerProxy* zellua_checkLimner(lua_State* L, int index) {
  return binding::CheckUserdata<LimnerProxy>(L, index, kZelLuaLimnerMetaTableName);
}

LimnerProxy* newProxyFromLimner(lua_State* L, ::limner::Limner* context, LimnerProxy** out) {
  LimnerProxy* proxy = PushContextProxy(L);
  proxy->object = context;
  if (out) *out = proxy;
  return proxy;
}

AcquireLimnerProxy::AcquireLimnerProxy(lua_State* L, ::limner::Limner* context, int& results)
    : mProxy(newProxyFromLimner(L, context)), mAnchor(L, -1) {
  results = 1;
}

AcquireLimnerProxy::~AcquireLimnerProxy() {
  // Once the state is closed its proxies are gone, and their collection unlinked them.
  if (!mAnchor.IsValid()) return;
  // Only what this scope's proxy made goes dead: a scope lent within another over the same context
  // (a child drawn from its parent's draw hook) leaves the outer scope's surface proxy live.
  DropCachedSurface(mProxy);
  InvalidateProxy(mProxy);
}

void SurfaceBeginScope(::limner::Limner* context, LimnerProxy* surfaceProxy) {
  sLinkedObjects[context].push_back(surfaceProxy);
}

void InvalidateLimnerSubObjects(::limner::Limner* context) {
  const auto found = sLinkedObjects.find(context);
  if (found == sLinkedObjects.end()) return;
  for (LimnerProxy* proxy : found->second) InvalidateProxy(proxy);
  sLinkedObjects.erase(found);
}

void InvalidateProxy(LimnerProxy* proxy) {
  proxy->object = nullptr;
  proxy->surface = nullptr;
}

void UnlinkSurfaceProxy(LimnerProxy* surfaceProxy) {
  for (auto it = sLinkedObjects.begin(); it != sLinkedObjects.end(); ++it) {
    auto& list = it->second;
    const auto found = std::find(list.begin(), list.end(), surfaceProxy);
    if (found == list.end()) continue;
    list.erase(found);
    if (list.empty()) sLinkedObjects.erase(it);
    return;
  }
}

namespace {

int OpenLimner(lua_State* L) {
  return binding::OpenModule(L, kZelLuaLimnerMetaTableName, kMethods, kZelLuaLimnerClassName, kFunctions, nullptr,
                             &kLifetime);
}

}  // namespace

}  // namespace zellua::limner

ZELLUA_OPENER(luaopen_zellua_limner_zelLimner, zellua::limner::OpenLimner)
