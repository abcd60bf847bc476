// "FileUtils": file-system operations over the core framework's files and folders. Paths cross as
// UTF-8 and are read up to their first NUL byte. A framework error (a folder that cannot be read
// or deleted) becomes a Lua error.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "zelcore/FileUtils.h"
#include "zelcore/Files.h"
#include "zelui/FileUtils.h"
#include "zellua/binding/Module.h"
#include "zellua/zellua.h"
#include "zellua/binding/Text.h"

namespace zellua::filesupport {

namespace {

// The metatable name under which OpenModule registers the module; no userdata of this type is
// made, so only the name is used.
const char* const kZelLuaOSFileUtilsMetaTableName = "zellua.filesupport.FileUtils";
const char* const kZelLuaOSFileUtilsClassName = "FileUtils";

// 1970-01-01 00:00:00 as a framework time.
const zelcore::Time kEpochTime{boost::gregorian::date(1970, 1, 1)};

std::string Utf8(const zelcore::UTF16String& text) { return zelcore::UTF16to8(text); }

// The path argument at index, up to its first NUL byte.
std::filesystem::path PathArgument(lua_State* L, int index) {
  // luaL_checkstring also accepts a number, converted to its text, and raises the usual argument
  // error for any other type.
  const char* text = luaL_checkstring(L, index);
  return std::filesystem::path(Utf8(binding::WideText(text)));
}

// The index of the last argument: the path of the functions that take it from the top of the
// stack. With no arguments at all, the missing first one is reported.
int LastArgument(lua_State* L) { return lua_gettop(L) > 0 ? lua_gettop(L) : 1; }

int PushPath(lua_State* L, const zelcore::UTF16String& path) { return binding::PushUTF8(L, path); }

// Microseconds since 1970-01-01 as decimal text; a special time as its stored value.
int PushTime(lua_State* L, const zelcore::Time& time) {
  std::ostringstream text;
  // A time one second after 1970-01-01 00:00:00 yields the text "1000000".
  text << (time - kEpochTime).ticks();
  return binding::PushString(L, text.str());
}

// Stores the full path of every entry of the walk at 1, 2, 3 ... of the table on top.
template <typename Iterator>
void StoreFullPaths(lua_State* L, Iterator it) {
  // Entries are numbered from 1 with no gaps, so the table works with # and ipairs; each path
  // pushed at -1 sits above the table at -2 until lua_rawseti pops it.
  int index = 0;
  for (; !it.AtEnd(); ++it) {
    PushPath(L, it->FullPath());
    lua_rawseti(L, -2, ++index);
  }
}

int DirIsLocked(lua_State* L) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  // An empty path names no folder; it must not become a file in "/".
  if (length == 0) {
    lua_pushboolean(L, true);
    return 1;
  }
  std::string name(text, length);
  // The probe file must go inside the folder: "/tmp/a" becomes "/tmp/a/glimmet_text.XXXXXX", not a
  // sibling "/tmp/aglimmet_text...".
  if (name.back() != '/') name.push_back('/');
  name += "glimmet_text.XXXXXX";
  // mkstemp replaces the XXXXXX in place with a unique suffix, so the buffer must be writable;
  // success means a file could be created in the folder.
  const int fd = ::mkstemp(name.data());
  // The probe file is closed and removed at once, so a folder found unlocked is left as it was.
  if (fd >= 0) {
    ::close(fd);
    ::unlink(name.c_str());
  }
  // True when no file could be created: the folder is missing, not writable, or the creation
  // failed for any other reason.
  lua_pushboolean(L, fd < 0);
  return 1;
}

int FileIsReadOnly(lua_State* L) {
  lua_pushboolean(L, zelcore::File(PathArgument(L, 1)).IsReadOnly());
  return 1;
}

int DirExists(lua_State* L) {
  lua_pushboolean(L, zelcore::Dir(PathArgument(L, 1)).Exists());
  return 1;
}

int FileExists(lua_State* L) {
  lua_pushboolean(L, zelcore::File(PathArgument(L, 1)).Exists());
  return 1;
}

int FileModifiedTime(lua_State* L) { return PushTime(L, zelcore::File(PathArgument(L, 1)).Modified()); }

int DirModifiedTime(lua_State* L) { return PushTime(L, zelcore::Dir(PathArgument(L, 1)).Modified()); }

int EnsureDirectory(lua_State* L) {
  // Taking the path from the top of the stack means an extra leading argument, such as the module
  // table passed by a ':' call, is skipped.
  const zelcore::Dir dir(PathArgument(L, LastArgument(L)));
  // A folder that already exists counts as success.
  bool made = true;
  if (!dir.Exists()) {
    try {
      // Any exception from Create is caught and turned into false, not a Lua error.
      dir.Create();
    } catch (...) {
      made = false;
    }
  }
  lua_pushboolean(L, made);
  return 1;
}

int GetDirectoriesInDirectory(lua_State* L) {
  const zelcore::Dir dir(PathArgument(L, LastArgument(L)));
  // Makes room for the result table and one path pushed on top of it.
  lua_checkstack(L, 2);
  lua_newtable(L);
  // A missing folder gives an empty table, not nil.
  if (dir.Exists()) StoreFullPaths(L, dir.BeginSubdirs(false));
  return 1;
}

int GetFilesInDirectory(lua_State* L) {
  const zelcore::Dir dir(PathArgument(L, LastArgument(L)));
  lua_checkstack(L, 2);
  lua_newtable(L);
  if (dir.Exists()) StoreFullPaths(L, dir.BeginFiles(false));
  return 1;
}

int DeleteFile(lua_State* L) {
  const zelcore::File file(PathArgument(L, LastArgument(L)));
  // A missing file is a no-op; an exception from Delete reaches the trampoline and becomes a Lua
  // error.
  if (file.Exists()) file.Delete();
  return 0;
}

int DeleteDir(lua_State* L) {
  const zelcore::Dir dir(PathArgument(L, LastArgument(L)));
  if (dir.Exists()) dir.Delete();
  return 0;
}

int GetTempDir(lua_State* L) { return PushPath(L, zelcore::Dir::TempDir().FullPath()); }
int GetUserHomeDir(lua_State* L) { return PushPath(L, zelcore::commondirs::CurrentUserDir().FullPath()); }
int GetUserDesktopDir(lua_State* L) { return PushPath(L, zelcore::commondirs::UserDesktopDir().FullPath()); }
int GetUserDocumentsDir(lua_State* L) { return PushPath(L, zelcore::commondirs::UserDocumentsDir().FullPath()); }

int GetChildren(lua_State* L) {
  if (lua_gettop(L) != 1) return 0;
  const zelcore::Dir dir(PathArgument(L, 1));
  if (!dir.Exists()) return 0;
  lua_newtable(L);
  StoreFullPaths(L, zelcore::RecursiveFileIterator(dir, true));
  return 1;
}

int GetChildrenOfType(lua_State* L) {
  if (lua_gettop(L) != 2) return 0;
  // Argument 1 is checked before argument 2, so a bad path is the error reported first.
  luaL_checkstring(L, 1);
  const char* typesText = luaL_checkstring(L, 2);
  const zelcore::Dir dir(PathArgument(L, 1));
  // The extensions between the ";" separators, empty ones included.
  std::vector<std::string> types;
  const std::string list(typesText, std::strlen(typesText));
  for (std::size_t begin = 0;;) {
    // "lua;txt" gives {"lua", "txt"}; "lua;" gives {"lua", ""}, and the empty entry matches files
    // with no extension.
    const std::size_t end = list.find(';', begin);
    types.push_back(list.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  if (!dir.Exists()) return 0;
  lua_newtable(L);
  int index = 0;
  for (zelcore::RecursiveFileIterator it(dir, true); !it.AtEnd(); ++it) {
    std::string extension = Utf8(it->GetExtension(true));
    // The first character is dropped, so an extension read as ".lua" compares as "lua".
    if (!extension.empty()) extension.erase(0, 1);
    bool wanted = types.empty();
    for (const std::string& type : types) {
      if (type == extension) {
        wanted = true;
        break;
      }
    }
    if (!wanted) continue;
    PushPath(L, it->FullPath());
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

int RevealAndSelectFile(lua_State* L) {
  zelui::FileUtils::RevealAndSelectFile(zelcore::File(PathArgument(L, 1)));
  return 0;
}

int SimpleAppendStringToFile(lua_State* L) {
  luaL_checkstring(L, 1);
  const char* text = luaL_checkstring(L, 2);
  zelcore::utility::FileUtils::SimpleAppendStringToFile(zelcore::File(PathArgument(L, 1)),
                                                        std::string(text, std::strlen(text)));
  return 0;
}

// The null entry ends the list for RegisterFunctions; each function is wrapped in the trampoline
// as it is registered.
const luaL_Reg kFunctions[] = {{"DirIsLocked", DirIsLocked},
                               {"FileIsReadOnly", FileIsReadOnly},
                               {"DirExists", DirExists},
                               {"FileExists", FileExists},
                               {"FileModifiedTime", FileModifiedTime},
                               {"EnsureDirectory", EnsureDirectory},
                               {"GetDirectoriesInDirectory", GetDirectoriesInDirectory},
                               {"GetFilesInDirectory", GetFilesInDirectory},
                               {"DeleteFile", DeleteFile},
                               {"DirModifiedTime", DirModifiedTime},
                               {"DeleteDir", DeleteDir},
                               {"GetTempDir", GetTempDir},
                               {"GetUserHomeDir", GetUserHomeDir},
                               {"GetUserDesktopDir", GetUserDesktopDir},
                               {"GetUserDocumentsDir", GetUserDocumentsDir},
                               {"GetChildren", GetChildren},
                               {"GetChildrenOfType", GetChildrenOfType},
                               {"RevealAndSelectFile", RevealAndSelectFile},
                               {"SimpleAppendStringToFile", SimpleAppendStringToFile},
                               {nullptr, nullptr}};

int OpenFileUtils(lua_State* L) {
  // The null method table means no methods of its own; the functions go into the global table
  // "FileUtils", which is left on the stack.
  return binding::OpenModule(L, kZelLuaOSFileUtilsMetaTableName, nullptr, kZelLuaOSFileUtilsClassName, kFunctions);
}

}  // namespace

}  // namespace zellua::filesupport

// Exported as the Lua opener luaopen_zellua_filesupport_FileUtils, which runs OpenFileUtils
// through the trampoline so that a C++ exception thrown while opening becomes a Lua error.
ZELLUA_OPENER(luaopen_zellua_filesupport_FileUtils, zellua::filesupport::OpenFileUtils)
