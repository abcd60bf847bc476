// "zelSupplierInterface": the drawing supplier of a context, lent to Lua. The userdata holds the
// supplier's pointer and never owns it; it has no methods besides __gc (nothing to do) and
// __tostring (the userdata's own address).
#include "LimnerInternal.h"
#include "zellua/binding/Module.h"

namespace zellua::limner {

const char* const kZelLuaSupplierInterfaceMetaTableName = "zellua.limner.zelSupplierInterface";
const char* const kZelLuaSupplierInterfaceClassName = "zelSupplierInterface";

namespace {

struct SupplierBlock {
  ::limner::SupplierInterface* supplier;
};

// The supplier is only lent: __gc lets go of nothing, and __tostring prints the userdata's own
// address.
void KeepSupplier(void*) {}
const binding::ObjectLifetime kLifetime{kZelLuaSupplierInterfaceClassName, KeepSupplier};

}  // namespace

int PushSupplierToLua(lua_State* L, ::limner::SupplierInterface* supplier) {
  PushEmptyBlock<SupplierBlock>(L, kZelLuaSupplierInterfaceMetaTableName, luaopen_zellua_limner_zelSupplier)
      ->supplier = supplier;
  return 1;
}

::limner::SupplierInterface* zellua_checkSupplier(lua_State* L, int index) {
  return binding::CheckUserdata<SupplierBlock>(L, index, kZelLuaSupplierInterfaceMetaTableName)->supplier;
}

namespace {

int OpenSupplier(lua_State* L) {
  return binding::OpenModule(L, kZelLuaSupplierInterfaceMetaTableName, nullptr, kZelLuaSupplierInterfaceClassName,
                             binding::kNoFunctions, nullptr, &kLifetime);
}

}  // namespace

}  // namespace zellua::limner

ZELLUA_OPENER(luaopen_zellua_limner_zelSupplier, zellua::limner::OpenSupplier)
