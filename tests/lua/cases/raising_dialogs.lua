-- Layout dialogs and file dialogs given tables whose metamethods raise. A layout dialog's handler
-- table that raises when a field is read has no handler there (the standard actions keep their
-- meaning, reported); what a handler returns or raises is never read through a metamethod. A
-- file dialog's options are read from a script's call, so a raising options table raises to the
-- caller, as a missing field does, before any dialog is shown.
local G = glimmet_test
G.openTovaDialog()
local Dialogs = require "zellua.zelOSFileDialogToolkit"

local LAYOUT = "dialog Raising\nlayout\n  button ok do_ok OK\n  button cancel do_cancel Cancel\nend\n"

-- Runs the layout with the handlers over the actions; the run's record.
local function runLayout(T, handlers, actions)
  local path = os.tmpname()
  local file = assert(io.open(path, "w"))
  file:write(LAYOUT)
  file:close()
  G.resetTova()
  G.queueTovaActions(actions)
  local ok, err = pcall(TovaDialog.doTovaDialog, path, handlers)
  os.remove(path)
  T.ok(ok, tostring(err))
  T.eq(G.liveLayoutRoots(), 0, "layout roots left")
  return G.tovaRuns()[1], path
end

local rows = {}

-- A handler table with a raising metamethod: the standard actions close the dialog as they do
-- without handlers.
for _, case in ipairs {
  { kind = "__index", actions = { "do_ok" }, response = 1, reported = true },
  { kind = "__index", actions = { "do_cancel" }, response = 0, reported = true },
  { kind = "__newindex", actions = { "do_ok" }, response = 1 },
  { kind = "__tostring", actions = { "do_cancel" }, response = 0 },
} do
  rows[#rows + 1] = {
    name = "a handler table with a raising " .. case.kind .. ", " .. case.actions[1],
    run = function(T, raising)
      local before = #G.errorReports("raised by " .. case.kind)
      local shown, path = runLayout(T, raising(case.kind), case.actions)
      T.eq(shown.response, case.response, "closed with")
      T.eq(shown.closedWhenDry, false, "the action closed it")
      local reports = G.errorReports("raised by " .. case.kind)
      if case.reported then
        T.eq(#reports - before, 2, "initialize and the action reported")
        T.ok(reports[#reports]:find('the handler of layout dialog "' .. path .. '", field "on_' .. case.actions[1] .. '"', 1, true),
          reports[#reports])
      else
        T.eq(#reports, before, "nothing raised")
      end
    end,
  }
end

-- A handler's result or error value that raises when read: a table counts as true, so the
-- refused cancel still closes the dialog.
for _, case in ipairs {
  { name = "returns a table whose __index raises", handler = function(raising) return raising("__index") end },
  { name = "returns a table whose __tostring raises", handler = function(raising) return raising("__tostring") end },
  { name = "raises a table whose __tostring raises", handler = function(raising) error(raising("__tostring")) end },
} do
  rows[#rows + 1] = {
    name = "a do_cancel handler that " .. case.name,
    run = function(T, raising)
      local shown = runLayout(T, { on_do_cancel = function() return case.handler(raising) end }, { "do_cancel", "do_ok" })
      T.eq(shown.response, 0, "cancelled")
    end,
  }
end

-- File dialogs: options, their filters and a filter that raise when read.
local function options(fields)
  local o = { filters = {}, documentPath = "", customDocPathKey = "", windowTitle = "", documentName = "" }
  for k, v in pairs(fields) do o[k] = v end
  return o
end

for _, case in ipairs {
  { name = "options whose __index raises", options = function(raising) return raising("__index") end, raises = true },
  { name = "options whose __newindex raises", options = function(raising) return raising("__newindex") end, raises = true },
  { name = "a filter whose __index raises", options = function(raising) return options { filters = { raising("__index") } } end,
    raises = true },
  -- The filters are an array read raw: a raising table holds none.
  { name = "filters whose __index raises", options = function(raising) return options { filters = raising("__index") } end,
    shown = true },
} do
  for _, dialog in ipairs { "doOpenFileDialog", "doSaveAsFileDialog", "doChooseFolderDialog" } do
    rows[#rows + 1] = {
      name = dialog .. " of " .. case.name,
      run = function(T, raising)
        G.resetFileDialogs()
        local ok, err = pcall(Dialogs[dialog], case.options(raising))
        if case.raises then
          T.ok(not ok, "raises")
          T.ok(tostring(err):find("raised by") or tostring(err):find("bad argument"), tostring(err))
          T.eq(#G.fileDialogRuns(), 0, "no dialog shown")
        else
          T.ok(ok, tostring(err))
          T.eq(err, false, "cancelled")
          local runs = G.fileDialogRuns()
          T.eq(#runs, 1, "one dialog shown")
          T.eq(#runs[1].filters, 0, "without filters")
        end
      end,
    }
  end
end

return rows
