-- Errors that a callback drops are reported: one line naming where the error came from and its
-- message, the callback's result rule unchanged, and a failure that repeats counted, not reported
-- again. Each row binds a callback that raises its message, triggers it twice and gives what the
-- native side made of it; the report names the row's place.
local T = require "testlib"
local g = require "geometry"
require "zellua.zelcontrols"
require "zellua.luaTestingSupport"
require "zellua.zelWorkspace"
require "zellua.zelTabPanel"

local W = zelWorkspace

-- A function that raises the message (with no position, so the report shows it as it is).
local function raiser(message) return function() error(message, 0) end end

local ROWS = {
  {
    name = "the idle hook", where = "the idle hook fennick_DoIdleLoop",
    trigger = function(message)
      local saved = fennick_DoIdleLoop
      fennick_DoIdleLoop = raiser(message)
      glimmet_test.runIdleHook()
      glimmet_test.runIdleHook()
      fennick_DoIdleLoop = saved
    end,
  },
  {
    name = "a change callback", where = 'the change function of UI_Checkbox "reported box"',
    trigger = function(message)
      local box = zelcontrols.NewCheckbox()
      box:UI_SetNodeID("reported box")
      box:NotifyWhenChanged(raiser(message))
      luaTestingSupport.SendControlValueChangeMessage(box)
      luaTestingSupport.SendControlValueChangeMessage(box)
    end,
  },
  {
    name = "a timer", where = 'the timer function of UI_SubView "reported timer"',
    trigger = function(message)
      local node = zelcontrols.NewSubView()
      node:UI_SetNodeID("reported timer")
      local id = node:UI_InstallTimer(1, raiser(message))
      glimmet_test.advanceClock(2)
      node:UI_RemoveTimer(id)
      return "fired twice, still installed"
    end,
    result = "fired twice, still installed",
  },
  {
    -- Each tab is a place of its own: one call each.
    name = "a tab creator", where = 'the tab creator of tab "reported tab"', once = true,
    trigger = function(message)
      W.RegisterTabCreator("reported tab", "reported", raiser(message))
      W.CreateTab("reported tab")
      local made = W.FindFirstTabByType("reported tab")
      W.CloseTabByTabId(made:GetID())
      return made and "the panel made"
    end,
    result = "the panel made",
  },
  {
    name = "a sort predicate", where = "the row sorting function of LuaMultiColumnTree",
    trigger = function(message)
      local tree = zelcontrols.NewMultiColumnTree()
      tree:CreateAndAppendRow(nil, false, "b")
      tree:CreateAndAppendRow(nil, false, "a")
      tree:SetRowSortingFunction(raiser(message))
      tree:SortTree()
      tree:SortTree()
      return tree:CountRows(false) .. " rows"
    end,
    result = "2 rows",
  },
  {
    name = "the tunnel handler", where = "the NotifyOnJavaScriptTunnel function of a web view",
    trigger = function(message)
      local view = zelcontrols.NewWebView()
      view:Init()
      glimmet_test.runEngine()
      view:NotifyOnJavaScriptTunnel(raiser(message))
      local first = view:RunJavaScript("String(nimbrel.callbackTunnel('x'))")
      local second = view:RunJavaScript("String(nimbrel.callbackTunnel('x'))")
      return first .. " " .. second
    end,
    result = "undefined undefined",
  },
  {
    name = "a command handler", where = 'the cmdHandler function of LuaPopupWindow',
    trigger = function(message)
      local w = zelcontrols.NewPopupWindow(glimmet_test.newNode("UI_Node"):UI_GetDrawSupplier())
      w:BindPopupWindowOperation("cmdHandler", raiser(message))
      return tostring(glimmet_test.windowCommand(w, 7)) .. " " .. tostring(glimmet_test.windowCommand(w, 7))
    end,
    result = "false false",
  },
  {
    -- The constructor's error value stands in the value's place.
    name = "a script-defined constructor", where = "the constructor zellua_CreateNewTransformMatrix",
    trigger = function(message)
      local saved = zellua_CreateNewTransformMatrix
      zellua_CreateNewTransformMatrix = raiser(message)
      local identity = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } }
      local first, second = zellua.numeric.invertMatrix(identity), zellua.numeric.invertMatrix(identity)
      zellua_CreateNewTransformMatrix = saved
      return first == message and second == message and "the error value twice"
    end,
    result = "the error value twice",
  },
  {
    name = "a hook that gives a result", where = 'the uiPreMouseEvent hook of UI_Checkbox "reported hook"',
    trigger = function(message)
      local node = zelcontrols.NewCheckbox()
      node:UI_SetNodeID("reported hook")
      node:BindZelOperation("uiPreMouseEvent", raiser(message))
      local click = g.mouseEvent(0, 1, 2, 3, 4, 8, 0, 0)
      -- An error message stands in the result's place: handled.
      return tostring(glimmet_test.injectMouse(node, click)) .. " " .. tostring(glimmet_test.injectMouse(node, click))
    end,
    result = "true true",
  },
}

T.cases("a failing callback", ROWS, function(row)
  local message = "failure of " .. row.name
  local got = row.trigger(message)
  if row.result then T.eq(got, row.result, "the result rule") end
  local reports = glimmet_test.errorReports(message)
  T.eq(#reports, 1, "reported once")
  T.ok(reports[1]:find("Lua error in " .. row.where, 1, true) == 1, "names its place: " .. reports[1])
  T.ok(reports[1]:find(": " .. message, 1, true), "gives the message: " .. reports[1])
  if not row.once then
    glimmet_test.flushErrorReports()
    T.eq(#glimmet_test.errorReports("repeated 1 more time: " .. message), 1, "the repeat is counted")
  end
end)

-- What a report keeps of texts of megabytes: the place (a node id), the message and a function's
-- name in the traceback, each cut before a character with its mark; the script's own values whole.
local CUT_AT = 4096
local function changeError(id, raise)
  local box = zelcontrols.NewCheckbox()
  box:UI_SetNodeID(id)
  box:NotifyWhenChanged(raise)
  luaTestingSupport.SendControlValueChangeMessage(box)
end

T.test("a report of megabytes is cut", function()
  local message = "big " .. string.rep("\195\169", 1024 * 1024)  -- "é", two bytes each
  changeError("big box", function() error(message, 0) end)
  local reports = glimmet_test.errorReports("Lua error in the change function of UI_Checkbox \"big box\": big ")
  T.eq(#reports, 1, "reported once")
  local line = reports[1]:match("^[^\n]*")
  local mark = "... (cut; " .. #message .. " bytes in all)"
  T.eq(line:sub(-#mark), mark, "the message ends with its mark")
  local text = line:match(": (big .*)$")
  T.ok(#text <= CUT_AT, "the message kept is at most " .. CUT_AT .. " bytes: " .. #text)
  T.eq(text:sub(-#mark - 2, -#mark - 1), "\195\169", "cut before a character")
  T.eq(#message, 4 + 2 * 1024 * 1024, "the script's message is whole")
end)

T.test("a place of megabytes is cut", function()
  local id = string.rep("n", 3 * 1024 * 1024)
  changeError(id, function() error("from a long id", 0) end)
  local reports = glimmet_test.errorReports(": from a long id")
  T.eq(#reports, 1, "reported once")
  local where = reports[1]:match("^Lua error in (.-): from a long id")
  T.ok(where and #where <= CUT_AT, "the place kept is at most " .. CUT_AT .. " bytes")
  T.ok(where:find("... (cut; ", 1, true), "with its mark: " .. where:sub(-40))
end)

T.test("a traceback names a long-named function cut", function()
  local name = string.rep("f", 1024 * 1024)
  changeError("long name box",
              assert(loadstring("local function " .. name .. "() error('from a long name', 0) end " .. name .. "()")))
  local reports = glimmet_test.errorReports(": from a long name")
  T.eq(#reports, 1, "reported once")
  local named = reports[1]:match("in function '(f+)%.%.%.'")
  T.eq(named and #named, 128, "the name cut to 128 bytes and marked")
  T.ok(#reports[1] < 3 * CUT_AT, "the whole report is small: " .. #reports[1])
end)

T.test("distinct errors of many kilobytes keep the trace log within its bytes", function()
  local filler = string.rep("x", 8 * 1024)
  local box = zelcontrols.NewCheckbox()
  local count = 0
  box:NotifyWhenChanged(function() count = count + 1 error("distinct " .. count .. filler, 0) end)
  local errors = 2500
  for _ = 1, errors do luaTestingSupport.SendControlValueChangeMessage(box) end
  local bytes, bound = glimmet_test.traceLogBytes()
  T.ok(bytes <= bound, bytes .. " bytes kept, at most " .. bound)
  local kept = glimmet_test.errorReports("distinct ")
  T.ok(#kept < errors, "older reports went for the newer: " .. #kept .. " kept")
  T.ok(kept[#kept]:find("distinct " .. errors .. "x", 1, true), "the newest is kept")
end)

T.finish()
