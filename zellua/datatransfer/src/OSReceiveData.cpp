// "OSReceiveData": data offered by the clipboard or by a drop. A userdata owns its data and
// deletes it when collected, unless native code that lent the data took it back; data released
// or taken back gives no values.
#include <vector>

#include "zelui/datatransfer/DataTransfer.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Userdata.h"
#include "zellua/datatransfer/OSReceiveData.h"
#include "zellua/zellua.h"
#include "zellua/binding/Text.h"

namespace zellua::datatransfer {

const char* const kZelLuaOSReceiveDataMetaTableName = "zellua.datatransfer.OSReceiveData";

namespace {

const char* const kZelLuaOSReceiveDataClassName = "OSReceiveData";

using zelui::datatransfer::OS_ReceiveDataBase;

// A new proxy with the metatable, holding nothing yet, so that a failure before the data is
// stored leaves a harmless block for the collector. Data lent before any script required the
// module still gets its methods.
OSReceiveDataProxy* PushEmptyProxy(lua_State* L) {
  return binding::PushEmptyBlock<OSReceiveDataProxy>(L, kZelLuaOSReceiveDataMetaTableName,
                                                     luaopen_zellua_datatransfer_OSReceiveData);
}

using binding::PushUTF8;
using binding::WideText;

template <typename Entry>
void PushFullPaths(lua_State* L, const std::vector<Entry>& entries) {
  lua_createtable(L, static_cast<int>(entries.size()), 0);
  int index = 0;
  for (const Entry& entry : entries) {
    PushUTF8(L, entry.FullPath());
    lua_rawseti(L, -2, ++index);
  }
}

int NewClipboardReceiveData(lua_State* L) {
  OSReceiveDataProxy* proxy = PushEmptyProxy(L);
  proxy->data = new zelui::datatransfer::OS_ClipboardReceiveData;
  proxy->owned = 1;
  return 1;
}

// __gc deletes the data when the proxy owns it and still holds it; __tostring prints the data's
// address.
void ReleaseProxy(void* block) {
  auto* proxy = static_cast<OSReceiveDataProxy*>(block);
  OS_ReceiveDataBase* data = proxy->data;
  const bool owned = proxy->owned != 0;
  proxy->data = nullptr;
  if (owned) delete data;
}

const binding::ObjectLifetime kLifetime{kZelLuaOSReceiveDataClassName, ReleaseProxy,
                                        binding::MemberAddress<OSReceiveDataProxy, &OSReceiveDataProxy::data>};

int DataAvailable(lua_State* L) {
  OSReceiveDataProxy* proxy = zellua_checkOSReceiveData(L, 1);
  const char* type = luaL_checkstring(L, 2);
  if (proxy->data == nullptr) return 0;
  lua_pushboolean(L, proxy->data->DataAvailable(WideText(type)));
  return 1;
}

int GetAsString(lua_State* L) {
  OSReceiveDataProxy* proxy = zellua_checkOSReceiveData(L, 1);
  const char* type = luaL_checkstring(L, 2);
  if (proxy->data == nullptr) return 0;
  return PushUTF8(L, proxy->data->GetAsString(WideText(type)));
}

int GetAsText(lua_State* L) {
  OSReceiveDataProxy* proxy = zellua_checkOSReceiveData(L, 1);
  if (proxy->data == nullptr) return 0;
  return PushUTF8(L, proxy->data->GetAsText());
}

int GetAsFiles(lua_State* L) {
  OSReceiveDataProxy* proxy = zellua_checkOSReceiveData(L, 1);
  if (proxy->data == nullptr) return 0;
  std::vector<zelcore::File> files;
  std::vector<zelcore::Dir> folders;
  proxy->data->GetAsFiles(files, folders);
  lua_checkstack(L, 4);
  PushFullPaths(L, files);
  PushFullPaths(L, folders);
  return 2;
}

const luaL_Reg kMethods[] = {{"DataAvailable", DataAvailable},
                             {"GetAsString", GetAsString},
                             {"GetAsText", GetAsText},
                             {"GetAsFiles", GetAsFiles},
                             {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {{"NewClipboardReceiveData", NewClipboardReceiveData}, {nullptr, nullptr}};

}  // namespace

OSReceiveDataProxy* zellua_checkOSReceiveData(lua_State* L, int index) {
  return binding::CheckUserdata<OSReceiveDataProxy>(L, index, kZelLuaOSReceiveDataMetaTableName);
}

int PushReceiveDataToLua(lua_State* L, OS_ReceiveDataBase* data, OSReceiveDataProxy** outProxy) {
  OSReceiveDataProxy* proxy = PushEmptyProxy(L);
  proxy->data = data;
  proxy->owned = 1;
  if (outProxy != nullptr) *outProxy = proxy;
  return 1;
}

void ReleaseReceiveData(OSReceiveDataProxy* proxy) {
  if (proxy != nullptr) proxy->data = nullptr;
}

ReceiveDataLoan::ReceiveDataLoan(lua_State* L, OS_ReceiveDataBase& data) {
  PushReceiveDataToLua(L, &data, &mProxy);
  // The lender keeps the data: a script that collects the proxy by hand (its __gc) while the loan
  // lasts lets go of it without deleting it.
  mProxy->owned = 0;
  mAnchor = binding::LuaRef(L, -1);
}

ReceiveDataLoan::~ReceiveDataLoan() {
  // Once the state is closed the proxy is gone with it; otherwise it is still anchored here.
  if (mAnchor.IsValid()) ReleaseReceiveData(mProxy);
  mAnchor.Release();
}

namespace {

int OpenReceiveData(lua_State* L) {
  return binding::OpenModule(L, kZelLuaOSReceiveDataMetaTableName, kMethods, kZelLuaOSReceiveDataClassName, kFunctions,
                             nullptr, &kLifetime);
}

}  // namespace

}  // namespace zellua::datatransfer

ZELLUA_OPENER(luaopen_zellua_datatransfer_OSReceiveData, zellua::datatransfer::OpenReceiveData)
