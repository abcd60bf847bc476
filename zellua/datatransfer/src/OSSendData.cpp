// "OSSendData": data the application puts on the clipboard or drags. A userdata always owns its
// send data; Release (or collection) deletes it, and a released one gives no values.
#include <string>

#include "zelui/datatransfer/DataTransfer.h"
#include "zellua/binding/Module.h"
#include "zellua/binding/Numbers.h"
#include "zellua/binding/Userdata.h"
#include "zellua/zellua.h"
#include "zellua/binding/Text.h"

namespace zellua::datatransfer {

namespace {

const char* const kZelLuaOSSendDataMetaTableName = "zellua.datatransfer.OSSendData";
const char* const kZelLuaOSSendDataClassName = "OSSendData";

using zelui::datatransfer::OS_SendData;

// The block holds only the pointer; Release or __gc sets it to null, and every method then checks
// for null.
struct SendDataBlock {
  OS_SendData* data;
};

SendDataBlock* zellua_checkOSSendData(lua_State* L) {
  return binding::CheckUserdata<SendDataBlock>(L, 1, kZelLuaOSSendDataMetaTableName);
}

using binding::WideText;

// The block is pushed with its metatable before the data is made, and from then on it owns the
// data, which DeleteOwned frees.
int PushNew(lua_State* L, OS_SendData::Purpose purpose) {
  auto* block = binding::PushEmptyBlock<SendDataBlock>(L, kZelLuaOSSendDataMetaTableName);
  block->data = new OS_SendData(purpose);
  return 1;
}

// Data made here is for dragging; the clipboard variant differs only in its purpose.
int NewSendData(lua_State* L) { return PushNew(L, OS_SendData::Purpose::kDrag); }

int NewClipboardSendData(lua_State* L) { return PushNew(L, OS_SendData::Purpose::kClipboard); }

// Release and __gc delete the send data (a second time does nothing); __tostring prints its
// address.
const binding::ObjectLifetime kLifetime{kZelLuaOSSendDataClassName,
                                        binding::DeleteOwned<SendDataBlock, &SendDataBlock::data>,
                                        binding::MemberAddress<SendDataBlock, &SendDataBlock::data>};

// The type is checked first, so ReleaseObject is only ever reached with an OSSendData userdata at
// argument 1.
int Release(lua_State* L) {
  zellua_checkOSSendData(L);
  return binding::ReleaseObject(L);
}

// Both arguments are checked even when the data is already released; in that case the call
// silently does nothing.
int PutAsString(lua_State* L) {
  SendDataBlock* block = zellua_checkOSSendData(L);
  const char* type = luaL_checkstring(L, 2);
  const char* value = luaL_checkstring(L, 3);
  if (block->data != nullptr) block->data->PutAsString(WideText(type), WideText(value));
  return 0;
}

int PutText(lua_State* L) {
  SendDataBlock* block = zellua_checkOSSendData(L);
  const char* text = luaL_checkstring(L, 2);
  if (block->data != nullptr) block->data->PutText(WideText(text));
  return 0;
}

int DoDragAndDrop(lua_State* L) {
  SendDataBlock* block = zellua_checkOSSendData(L);
  // The allowed effects come in as a number, which FlagsFromNumber turns into flags such as the
  // DropEffect constants below combined. Both are checked before the release test.
  const auto allowed = static_cast<int>(binding::FlagsFromNumber(luaL_checknumber(L, 2)));
  if (block->data == nullptr) return 0;
  // The method returns the effect reported by the drag, or no values when the data has already
  // been released.
  lua_pushinteger(L, block->data->DoDragAndDrop(allowed));
  return 1;
}

int PutOnClipboard(lua_State* L) {
  SendDataBlock* block = zellua_checkOSSendData(L);
  if (block->data != nullptr) block->data->PutOnClipboard();
  return 0;
}

const luaL_Reg kMethods[] = {{"Release", Release},
                             {"PutAsString", PutAsString},
                             {"PutText", PutText},
                             {"DoDragAndDrop", DoDragAndDrop},
                             {"PutOnClipboard", PutOnClipboard},
                             {nullptr, nullptr}};

const luaL_Reg kFunctions[] = {
    {"NewSendData", NewSendData}, {"NewClipboardSendData", NewClipboardSendData}, {nullptr, nullptr}};

const binding::IntConstant kConstants[] = {{"DropEffectNone", zelui::datatransfer::kDropEffectNone},
                                           {"DropEffectCopy", zelui::datatransfer::kDropEffectCopy},
                                           {"DropEffectMove", zelui::datatransfer::kDropEffectMove},
                                           {"DropEffectLink", zelui::datatransfer::kDropEffectLink},
                                           {nullptr, 0}};

// The value is pushed on top, so -2 addresses the table the caller left just below it.
void SetTypeName(lua_State* L, const char* field, const zelcore::UTF16String& type) {
  binding::PushUTF8(L, type);
  lua_setfield(L, -2, field);
}

// OpenModule leaves the module table on top, and the two type names are then added to it as string
// fields.
int OpenSendData(lua_State* L) {
  binding::OpenModule(L, kZelLuaOSSendDataMetaTableName, kMethods, kZelLuaOSSendDataClassName, kFunctions, kConstants,
                      &kLifetime);
  SetTypeName(L, "DropFilesType", zelui::datatransfer::kFileListDataType);
  SetTypeName(L, "DropUnicodeTextType", zelui::datatransfer::kUnicodeTextDataType);
  return 1;
}

}  // namespace

}  // namespace zellua::datatransfer

// This defines luaopen_zellua_datatransfer_OSSendData, the entry Lua's C loader looks up for this
// module, which runs OpenSendData.
ZELLUA_OPENER(luaopen_zellua_datatransfer_OSSendData, zellua::datatransfer::OpenSendData)
