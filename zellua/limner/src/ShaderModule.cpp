// "Shader": gradients made by a context's supplier. The userdata owns a heap handle of the shader
// until Release or collection.
#include "LimnerInternal.h"
#include "zellua/binding/Module.h"
#include "zellua/limner/Converters.h"

namespace zellua::limner {

const char* const kZelLuaShaderMetaTableName = "zellua.Shader";

namespace {

const char* const kZelLuaShaderClassName = "Shader";

// newLinearShader / newRadialShader (context, point 1, point 2, colour 1, colour 2)
template <bool Radial>
int NewShader(lua_State* L) {
  LimnerProxy* proxy = zellua_checkLimner(L, 1);
  if (!LiveContext(proxy)) return 0;
  zelcore::PointF32 from, to;
  GetPointF32FromLua(L, 2, from);
  GetPointF32FromLua(L, 3, to);
  zelcore::ColorRGBA fromColor, toColor;
  GetColorRGBAFromLua(L, 4, fromColor);
  GetColorRGBAFromLua(L, 5, toColor);
  // Made before the context is taken: the allocation may run a finaliser that releases it.
  ShaderBlock* block =
      PushEmptyBlock<ShaderBlock>(L, kZelLuaShaderMetaTableName, luaopen_zellua_limner_ShaderInterface);
  ::limner::Limner* context = LiveContext(proxy);
  if (!context || !context->GetSupplier()) return 0;
  ::limner::SupplierInterface* supplier = context->GetSupplier();
  block->object = new ::limner::ShaderP(Radial ? supplier->CreateRadialShader(from, to, fromColor, toColor)
                                               : supplier->CreateLinearShader(from, to, fromColor, toColor));
  block->owned = true;
  return 1;
}

// Release and __gc delete the handle (a second time does nothing); __tostring prints its address.
const binding::ObjectLifetime kLifetime{"ShaderInterface", ShaderBlock::ReleaseBlock, ShaderBlock::ObjectAddress};

int Release(lua_State* L) {
  CheckShader(L, 1);
  return binding::ReleaseObject(L);
}

const luaL_Reg kMethods[] = {{"Release", Release}, {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {
    {"newLinearShader", NewShader<false>}, {"newRadialShader", NewShader<true>}, {nullptr, nullptr}};

int OpenShader(lua_State* L) {
  return binding::OpenModule(L, kZelLuaShaderMetaTableName, kMethods, kZelLuaShaderClassName, kFunctions, nullptr,
                             &kLifetime);
}

}  // namespace

}  // namespace zellua::limner

ZELLUA_OPENER(luaopen_zellua_limner_ShaderInterface, zellua::limner::OpenShader)
