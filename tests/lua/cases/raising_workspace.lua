-- Command attachment tables and their answers, a panel's cmdEnablement and cmdHandler answers,
-- and the replies of the JavaScript tunnel, when reading them raises: each counts as the missing
-- answer (not handled, no reply) and is reported; nothing raises through the native caller.
require "zellua.zelWorkspace"
require "zellua.zelTabPanel"
require "zellua.zelCmdAttachment"
require "zellua.zelcontrols"

local W = zelWorkspace
local G = glimmet_test

local serial = 0

-- A new tab; returns its proxy.
local function openTab()
  serial = serial + 1
  local name = "raising" .. serial
  W.RegisterTabCreator(name, name, function() end)
  W.CreateTab(name)
  return W.FindFirstTabByType(name)
end

local function answer(a)
  return table.concat({ tostring(a.handled), tostring(a.enabled), tostring(a.checked), a.text }, " ")
end

-- The enablement question starts from enabled, checked and "start": an answer that is not handled
-- leaves all three.
local UNTOUCHED = "false true true start"

-- Answer tables of doCmdEnable and cmdEnablement, and what the question then gives.
local function answers(raising)
  local raise = function() error("raised by a field", 2) end
  return {
    { name = "a table whose __index raises", value = raising("__index"), want = UNTOUCHED },
    { name = "isHandled, then a field that raises",
      value = setmetatable({ isHandled = true }, { __index = raise }), want = UNTOUCHED },
    { name = "a display string whose __tostring raises",
      value = { isHandled = true, isEnabled = true, newDisplayString = raising("__tostring") },
      want = "true true false start" },
    { name = "a table whose __newindex raises", value = raising("__newindex"), want = UNTOUCHED },
  }
end

return {
  {
    name = "an application attachment whose table raises on every read",
    run = function(T, raising)
      local default = answer(G.appEnablement(36901))
      local attachment = setmetatable({}, getmetatable(raising("__index")))
      zelCmdAttachment.registerCmdAttachment(attachment)
      local ok, a = pcall(G.appEnablement, 36901)
      local posted = pcall(function() App.GetApp():PostCommand(36901) end)
      -- From now on the table is plain and empty: it answers nothing, quietly.
      setmetatable(attachment, nil)
      T.ok(ok, tostring(a))
      T.eq(answer(a), default, "the application's own answer")
      T.ok(posted, "running the command raised")
      T.eq(#G.errorReports("doCmdEnable method of the command attachment asked about command 36901"), 1,
        "the enablement report")
      T.eq(#G.errorReports("doCmdHandle method of the command attachment asked to run command 36901"), 1,
        "the command report")
    end,
  },
  {
    name = "a panel's attachment whose doCmdEnable answers raise when read",
    run = function(T, raising)
      for _, case in ipairs(answers(raising)) do
        local proxy = openTab()
        proxy:installAttachment { doCmdEnable = function() return case.value end }
        local ok, a = pcall(G.panelEnablement, proxy:GetID(), 9)
        W.CloseTabByTabId(proxy:GetID())
        T.ok(ok, case.name .. ": " .. tostring(a))
        T.eq(answer(a), case.want, case.name)
      end
    end,
  },
  {
    name = "a panel's attachment whose doCmdHandle answer raises when read",
    run = function(T, raising)
      local proxy = openTab()
      proxy:installAttachment(setmetatable({ doCmdHandle = function() return raising("__index") end },
        { __index = function() error("no such method") end }))
      local ok, handled = pcall(G.panelCommand, proxy:GetID(), 9)
      local asked, enablement = pcall(G.panelEnablement, proxy:GetID(), 9)
      W.CloseTabByTabId(proxy:GetID())
      T.ok(ok, tostring(handled))
      T.eq(handled, false)
      T.ok(asked, tostring(enablement))
      T.eq(answer(enablement), UNTOUCHED, "the missing doCmdEnable raised by __index")
    end,
  },
  {
    name = "cmdEnablement answers that raise when read",
    run = function(T, raising)
      for _, case in ipairs(answers(raising)) do
        local proxy = openTab()
        proxy:bindZelOperation("cmdEnablement", function() return case.value end)
        local ok, a = pcall(G.panelEnablement, proxy:GetID(), 7)
        W.CloseTabByTabId(proxy:GetID())
        T.ok(ok, case.name .. ": " .. tostring(a))
        T.eq(answer(a), case.want, case.name)
      end
      T.ok(#G.errorReports("cmdEnablement operation of tab \"raising") > 0, "reported with the tab")
    end,
  },
  {
    name = "a cmdHandler answer that raises when read is not the boolean true",
    run = function(T, raising)
      local proxy = openTab()
      proxy:bindZelOperation("cmdHandler", function() return raising("__index") end)
      local ok, handled = pcall(G.panelCommand, proxy:GetID(), 7)
      W.CloseTabByTabId(proxy:GetID())
      T.ok(ok, tostring(handled))
      T.eq(handled, false)
    end,
  },
  {
    name = "tunnel replies that raise when read give the page no value",
    run = function(T, raising)
      local view = zelcontrols.NewWebView()
      view:Init()
      G.runEngine()
      local reply
      view:NotifyOnJavaScriptTunnel(function() return reply end)
      for _, kind in ipairs { "__index", "__tostring", "__newindex" } do
        reply = raising(kind)
        T.eq(view:RunJavaScript("String(nimbrel.callbackTunnel('x'))"), "undefined", kind)
      end
    end,
  },
}
