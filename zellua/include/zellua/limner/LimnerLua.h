#pragma once
// Drawing contexts and surfaces in Lua. Native code lends a drawing context for one call with a
// scope object (AcquireLimnerProxy): the context proxy, and every surface proxy a script takes from
// it, go dead when the scope ends, so a script that keeps them finds them out of scope later.
// Native code that draws with a context a script hands it holds the context for the call
// (HeldContext): a context the script owns and releases meanwhile goes only when the call ends.
#include <map>
#include <memory>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "zellua/binding/LuaRef.h"

namespace limner {
class ImageInterface;
class Limner;
class SupplierInterface;
class SurfaceInterface;
}  // namespace limner

namespace zellua::limner {

extern const char* const kZelLuaLimnerMetaTableName;            // "zellua.zelLimner"
extern const char* const kZelLuaLimnerClassName;                // "zelLimner"
extern const char* const kZelLuaSurfaceInterfaceMetaTableName;  // "zellua.zelSurfaceInterface"
extern const char* const kZelLuaSurfaceInterfaceClassName;      // "zelSurfaceInterface"
extern const char* const kZelLuaSupplierInterfaceMetaTableName;  // "zellua.limner.zelSupplierInterface"
extern const char* const kZelLuaSupplierInterfaceClassName;      // "zelSupplierInterface"

// The userdata behind a drawing context or a surface. A context proxy is live while object is
// set, a surface proxy while surface is set; invalidating a proxy clears both.
struct LimnerProxy {
  // The drawing context (for a surface proxy: the context it came from, or null).
  ::limner::Limner* object;
  // Null for a context proxy; the surface for a surface proxy.
  ::limner::SurfaceInterface* surface;
  // For a context proxy: the surface proxy GetSurface made from it (kept alive by the context).
  LimnerProxy* cachedSurface;
  // For a context made by NewLimner: the surface proxy it was made over, whose context field it
  // fills, and gives back when it goes.
  LimnerProxy* givenSurface;
  // For a context made by NewLimner: the context the surface proxy had before this one.
  ::limner::Limner* previousContext;
  // For a context made by NewLimner: the one made over the same surface proxy before it and still
  // alive, or null.
  LimnerProxy* olderContext;
  // For a surface proxy: the newest context NewLimner made over it that is still alive, or null.
  LimnerProxy* newestContext;
  // For a surface proxy: whether it owns one counted reference to its surface.
  bool owned;
  // For a context made by NewLimner: the script's share of the context it owns. Native calls that
  // draw with the context hold shares of their own (HeldContext), so that releasing the proxy
  // deletes the context only once no such call is running.
  std::shared_ptr<::limner::Limner> owner;
};

// Surface proxies made from context proxies of each drawing context, in creation order.
extern std::map<::limner::Limner*, std::vector<LimnerProxy*>> sLinkedObjects;

// Lends the context to Lua until the scope object goes: pushes a not-owned context proxy and sets
// results to 1. The proxy is anchored (it cannot be collected while the scope lasts); when the
// scope ends, the proxy and the surface proxy taken from it go dead. Scopes nest: one lent within
// another over the same context ends only its own proxies.
class AcquireLimnerProxy {
 public:
  AcquireLimnerProxy(lua_State* L, ::limner::Limner* context, int& results);
  ~AcquireLimnerProxy();
  AcquireLimnerProxy(const AcquireLimnerProxy&) = delete;
  AcquireLimnerProxy& operator=(const AcquireLimnerProxy&) = delete;

 private:
  LimnerProxy* mProxy;
  binding::LuaRef mAnchor;
};

// The context of a context proxy, kept for as long as this object lives: native code that draws
// with a context a script hands it (a child's drawing hooks may run meanwhile, or a table's
// metamethods, or finalisers at any allocation) holds it so. A context of NewLimner that the script
// releases meanwhile is out of scope for the script at once and deleted when the last hold ends; a
// lent context is the lender's, alive while its scope lasts. Null for a proxy out of scope.
class HeldContext {
 public:
  explicit HeldContext(const LimnerProxy& proxy) : mContext(proxy.object), mShare(proxy.owner) {}
  ::limner::Limner* get() const { return mContext; }
  ::limner::Limner& operator*() const { return *mContext; }
  ::limner::Limner* operator->() const { return mContext; }
  explicit operator bool() const { return mContext != nullptr; }

 private:
  ::limner::Limner* mContext;
  std::shared_ptr<::limner::Limner> mShare;
};

// Pushes a not-owned context proxy without a scope: it stays live until released or collected.
// Hands the block back through out as well.
LimnerProxy* newProxyFromLimner(lua_State* L, ::limner::Limner* context, LimnerProxy** out = nullptr);

// Links a surface proxy made from a proxy of the context, so that the scope's end invalidates it.
void SurfaceBeginScope(::limner::Limner* context, LimnerProxy* surfaceProxy);
// Invalidates every surface proxy linked to the context and forgets them.
void InvalidateLimnerSubObjects(::limner::Limner* context);
void InvalidateProxy(LimnerProxy* proxy);

// Pushes a userdata for the supplier (never owned); returns 1.
int PushSupplierToLua(lua_State* L, ::limner::SupplierInterface* supplier);

// Pushes an image userdata holding a new reference to the image; a null image gives a userdata
// holding no image. Returns 1.
int PushImageToLua(lua_State* L, ::limner::ImageInterface* image);

// Self checks: the userdata at index with the type's metatable (argument error otherwise).
LimnerProxy* zellua_checkLimner(lua_State* L, int index);
LimnerProxy* zellua_checkSurface(lua_State* L, int index);
::limner::SupplierInterface* zellua_checkSupplier(lua_State* L, int index);
// The image of an image userdata; null once it was released.
::limner::ImageInterface* zellua_checkImage(lua_State* L, int index);

}  // namespace zellua::limner
