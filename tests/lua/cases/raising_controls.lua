-- Script values that raise when read, in the UI nodes' and controls' native paths. A handler's
-- result read by native code gives the answer of a missing field (not handled, outputs as they
-- were), with the error reported from the handler's site; a table handed to a method as an
-- argument raises its own error to the caller, and the object goes on working; a message table
-- gets its fields whatever its metatable does.
local g = require "geometry"
local zc = require "zellua.zelcontrols"
require "zellua.luaTestingSupport"
require "zellua.InputCapture"

local gt = glimmet_test
local click = g.mouseEvent(0, 0, 1, 5, 6, 0, 0, 0)

local function supplier() return zc.NewSubView():UI_GetDrawSupplier() end

-- A popup window with an id of its own, so that its reports can be told apart.
local function popup(id)
  local window = zc.NewPopupWindow(supplier())
  window:UI_SetNodeID(id)
  return window
end

local function enablement(window)
  local handled, enabled, checked, text = gt.windowEnablement(window, 3)
  return table.concat({ tostring(handled), tostring(enabled), tostring(checked), text }, " ")
end

local function metatableOf(kind, raising) return getmetatable(raising(kind)) end

-- A metatable whose __index raises the text. Where the error is reported (a handler's result read
-- by native code), the rows raise texts of their own, so that each counts only its own reports.
local function raisingIndex(text)
  return { __index = function() error(text, 2) end }
end

local rows = {}
local function row(name, run) rows[#rows + 1] = { name = name, run = run } end

-- Enablement answers: the table is read inside the handler's call.
local ENABLEMENT = {
  { name = "a table whose __index raises", answer = function() return setmetatable({}, raisingIndex("no isHandled")) end,
    want = "false true true before", reports = 1 },
  { name = "a handled table whose other fields raise",
    answer = function() return setmetatable({ isHandled = true }, raisingIndex("no isEnabled")) end,
    want = "false true true before", reports = 1 },
  { name = "a display string whose __tostring raises",
    answer = function(raising) return { isHandled = true, isEnabled = true, newDisplayString = raising("__tostring") } end,
    want = "true true false before", reports = 0 },
  { name = "a table whose __newindex raises",
    answer = function(raising)
      local t = raising("__newindex")
      rawset(t, "isHandled", true)
      rawset(t, "newDisplayString", "set")
      return t
    end,
    want = "true false false set", reports = 0 },
}
for i, case in ipairs(ENABLEMENT) do
  row("cmdEnablement returning " .. case.name, function(T, raising)
    local id = "enablement " .. i
    local window = popup(id)
    window:BindPopupWindowOperation("cmdEnablement", function() return case.answer(raising) end)
    T.eq(enablement(window), case.want)
    T.eq(#gt.errorReports('the cmdEnablement function of LuaPopupWindow "' .. id .. '"'), case.reports, "reports")
  end)
end

row("cmdHandler returning a table whose __index raises", function(T, raising)
  local window = popup("command")
  window:BindPopupWindowOperation("cmdHandler", function() return raising("__index") end)
  T.eq(gt.windowCommand(window, 1), false, "only the boolean true handles")
end)

row("handlers raising an error value whose __tostring raises", function(T, raising)
  local window = popup("keyboard")
  window:BindPopupWindowOperation("uiKeyboardEvent", function() error(raising("__tostring")) end)
  T.eq(gt.windowKey(window, nil), true, "a table error value is true")
  local node = zc.NewSubView()
  node:UI_SetNodeID("raising error value")
  node:BindZelOperation("uiMouseEvent", function() error(raising("__tostring")) end)
  T.eq(gt.injectMouse(node, click), true)
  local reports = gt.errorReports('the uiMouseEvent hook of UI_SubView "raising error value"')
  T.eq(#reports, 1)
  T.ok(reports[1]:find("(error object is a table value)", 1, true), reports[1])
end)

row("a value-to-text result whose __tostring raises shows the empty text", function(T, raising)
  local control = zc.NewHotTextTimecode()
  control:SetValueToStringFunction(function() return raising("__tostring") end)
  T.eq(gt.timecodeText(control), "")
end)

row("an interactive-change message whose metatable's __newindex raises", function(T, raising)
  local messages = debug.getregistry().interactiveChangeMessage
  messages.__newindex = metatableOf("__newindex", raising).__newindex
  local knob = zc.NewKnob()
  knob:UI_SetNodeID("knob")
  local seen
  knob:NotifyWhenChangedInteractively(function(message) seen = message.control:UI_GetNodeID() .. ":" .. message.changeMessage end)
  luaTestingSupport.SimulateBeginInteractiveChange(knob)
  messages.__newindex = nil
  T.eq(seen, "knob:0")
end)

row("an event constructor missing behind a globals table whose __index raises", function(T)
  local node = zc.NewSubView()
  node:UI_SetNodeID("raising globals")
  local got = "not called"
  node:BindZelOperation("uiMouseEvent", function(event) got = event end)
  local kept, saved = zellua_CreateNewZELUIMouseEvent, getmetatable(_G)
  zellua_CreateNewZELUIMouseEvent = nil
  setmetatable(_G, raisingIndex("no such global"))
  local ok, handled = pcall(gt.injectMouse, node, click)
  setmetatable(_G, saved)
  zellua_CreateNewZELUIMouseEvent = kept
  T.ok(ok, tostring(handled))
  T.eq(handled, true, "the error message stands in the result's place")
  T.eq(got, "not called")
  T.eq(#gt.errorReports('the uiMouseEvent hook of UI_SubView "raising globals"'), 1)
end)

-- Tables given to methods: the table's own error reaches the caller.
local ARGUMENTS = {
  { name = "UI_SetLocalRectF", node = zc.NewSubView, call = function(n, t) return n:UI_SetLocalRectF(t) end },
  { name = "UI_LocalToGlobalRectF", node = zc.NewSubView, call = function(n, t) return n:UI_LocalToGlobalRectF(t) end },
  { name = "UI_GlobalToLocalPointF", node = zc.NewSubView, call = function(n, t) return n:UI_GlobalToLocalPointF(t) end },
  { name = "UI_Invalidate", node = zc.NewSubView, call = function(n, t) return n:UI_Invalidate(t) end },
  { name = "UI_DoMouseEvent", node = zc.NewSubView, call = function(n, t) return n:UI_DoMouseEvent(n, t) end },
  { name = "newInputCapture", node = zc.NewSubView, call = function(n, t) return InputCapture.newInputCapture(n, t) end },
  { name = "SetContentOffset", node = zc.NewTextButton, call = function(n, t) return n:SetContentOffset(t) end },
  { name = "ScrollIntoView", node = zc.NewScrollView, call = function(n, t) return n:ScrollIntoView(t) end },
  { name = "SetCustomTextColor", node = zc.NewStaticText, call = function(n, t) return n:SetCustomTextColor(t) end },
  { name = "UI_SetGlobalStructureRect", node = function() return gt.newNode("OS_Window") end,
    call = function(n, t) return n:UI_SetGlobalStructureRect(t) end },
  { name = "NewDialog", node = zc.NewSubView,
    call = function(n, t) return zc.NewDialog(n:UI_GetDrawSupplier(), "title", t, { x = 1, y = 1 }, nil) end },
}
for _, case in ipairs(ARGUMENTS) do
  row(case.name .. " with a table whose __index raises", function(T, raising)
    local node = case.node()
    local ok, err = pcall(case.call, node, raising("__index"))
    T.ok(not ok, "raises")
    T.ok(tostring(err):find("raised by __index", 1, true), tostring(err))
    node:UI_SetLocalRectF(g.rect(1, 2, 3, 4))
    T.eq(node:UI_GetLocalRectF().width, 3, "the node goes on working")
  end)
end

row("text arguments are never converted through __tostring", function(T, raising)
  local box = zc.NewCheckbox()
  for _, call in ipairs({ box.SetLabelText, box.UI_SetNodeID, box.UI_SetToolTip, box.SetThemeName }) do
    T.ok(T.errorOf(call, box, raising("__tostring")):find("string expected", 1, true))
  end
end)

return rows
