-- Layout dialogs and file dialogs given bad arguments, and dialog methods a wrong self.
local G = glimmet_test
G.openTovaDialog()
local Dialogs = require "zellua.zelOSFileDialogToolkit"

local REG = debug.getregistry()

-- Runs a layout dialog with the handlers (no actions: it closes when they run out), its layout in
-- a file of its own.
local function runLayout(handlers)
  local path = os.tmpname()
  local file = assert(io.open(path, "w"))
  file:write("dialog Bad arguments\nlayout\n  button ok do_ok OK\nend\n")
  file:close()
  G.resetTova()
  TovaDialog.doTovaDialog(path, handlers)
  os.remove(path)
end

-- A dialog userdata kept past its dialog.
local dead
runLayout { initialize = function(dialog) dead = dialog end }

-- Calls the method on a live dialog from its initialize handler and raises again what it raised
-- there (a handler's error goes no further than its dialog).
local function onLiveDialog(method, ...)
  local arguments = { ... }
  local ok, err = true, nil
  runLayout {
    initialize = function(dialog)
      ok, err = pcall(dialog[method], dialog, unpack(arguments))
    end,
  }
  if not ok then error(err, 0) end
end

local function options(fields)
  local o = { filters = {}, documentPath = "", customDocPathKey = "", windowTitle = "", documentName = "" }
  for k, v in pairs(fields) do o[k] = v end
  return o
end

return {
  { name = "doTovaDialog of a table", call = function(long) TovaDialog.doTovaDialog({ long }, {}) end },
  { name = "doTovaDialog without a path", call = function(long) TovaDialog.doTovaDialog(nil, { on_do_ok = long }) end },
  { name = "setTitle of a table on a dead dialog", call = function(long) dead:setTitle({ long }) end },
  { name = "getControl of a table on a dead dialog", call = function(long) dead:getControl({ long }) end },
  { name = "setTitle of a table on a foreign userdata", call = function(long) REG["Tova.TovaDialog"].setTitle(io.stdout, { long }) end },
  { name = "setTitle of a table on a live dialog", call = function(long) onLiveDialog("setTitle", { long }) end },
  { name = "getControl of a function on a live dialog", call = function(long) onLiveDialog("getControl", function() return long end) end },

  { name = "doOpenFileDialog of a string", call = function(long) Dialogs.doOpenFileDialog(long) end },
  { name = "doOpenFileDialog with filters a string", call = function(long) Dialogs.doOpenFileDialog(options { filters = long }) end },
  { name = "doOpenFileDialog with a filter a string", call = function(long) Dialogs.doOpenFileDialog(options { filters = { long } }) end },
  { name = "doOpenFileDialog with a filter without extension",
    call = function(long) Dialogs.doOpenFileDialog(options { filters = { { description = long } } }) end },
  { name = "doOpenFileDialog with a table as title",
    call = function(long) Dialogs.doOpenFileDialog(options { documentPath = long, windowTitle = { long } }) end },
  { name = "doSaveAsFileDialog without a document name",
    call = function(long)
      Dialogs.doSaveAsFileDialog { filters = { { description = long, extension = long } }, documentPath = long,
        customDocPathKey = long, windowTitle = long }
    end },
  { name = "doChooseFolderDialog with a table as path",
    call = function(long) Dialogs.doChooseFolderDialog(options { windowTitle = long, documentPath = { long } }) end },
  { name = "doChooseFolderDialog without options", call = function(long) Dialogs.doChooseFolderDialog(long, nil) end },
}
