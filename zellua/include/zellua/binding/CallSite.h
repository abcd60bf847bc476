#pragma once
// Where a call from native code into Lua comes from, for the report of an error the call drops:
// what is called (a hook, callback, handler or binder) and, where known, the object it belongs
// to. The object is described only when an error is reported, so a site costs nothing on calls
// that succeed.
#include <string>

namespace zellua::binding {

struct CallSite {
  // What is called, as a reader of the report knows it: "the idle hook fennick_DoIdleLoop",
  // "the uiDraw hook", "the timer function".
  const char* what = "a Lua function";
  // Appends the object's kind and id to the text (a null describe: no object named).
  void (*describe)(const void* object, std::string& text) = nullptr;
  const void* object = nullptr;
  // A name that follows what, as in "the constructor" "zellua_CreateNewRGBA" (null: none).
  const char* name = nullptr;

  // "<what>", "<what> <name>", and either with " of <object>".
  std::string Text() const;
};

}  // namespace zellua::binding
