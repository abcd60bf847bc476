-- A Lua tab and a toolbar in the workspace: the tab's creator fills the new tab with a control and
-- binds its command handler and a timer; the tab handles a command posted to it while it has the
-- focus; the toolbar reports its active tool; then the main menu's size and an alert.
local examples = require "examples"
require "zellua.zelcontrols"
require "zellua.zelWorkspace"
require "zellua.zelTabPanel"
require "zellua.zelToolBar"
require "zellua.uisupport.Alert"

local COMMAND = 36100
local ticks = 0

-- The workspace calls the creator whenever it makes a tab of the type, with a proxy of the new tab.
zelWorkspace.RegisterTabCreator("example.tab", "Example tab", function(tab)
  local label = zelcontrols.NewStaticText()
  label:SetStringValue("Made by Lua")
  tab:ChildPushBack(label)
  -- Only a boolean true counts as handled; anything else lets the command go on down the chain.
  tab:bindZelOperation(zelTabPanel.cmdHandler, function(id)
    if id ~= COMMAND then return false end
    print("  example tab handled command " .. id)
    return true
  end)
  local timer
  timer = tab:installTimer(0.05, function()
    ticks = ticks + 1
    if ticks == 2 then tab:removeTimer(timer) end
  end)
end)

zelWorkspace.RegisterToolbarCreator("example.toolbar", "Example tools", function(tab)
  local toolbar = tab:GetAsToolbar()
  toolbar:AddTool(1, "Pencil", "pencil")
  toolbar:AddTool(2, "Eraser", "eraser")
  toolbar:RegisterToolChangedCallback(function(id) print("  active tool " .. id) end)
  toolbar:SetActiveToolID(2)
end)

zelWorkspace.CreateTab("example.toolbar")
zelWorkspace.CreateTab("example.tab")
-- A proxy kept after the creator returns finds its tab again by id on every call.
local tab = zelWorkspace.FindFirstTabByType("example.tab")
print("  tab " .. tab:GetID() .. " '" .. tab:GetName() .. "' shows '"
  .. tab:GetAsNode():ChildGet(1):GetStringValue() .. "'")
zelWorkspace.SetFocusedTabPanel(tab:GetID())
App.GetApp():PostCommand(COMMAND)
examples.waitFor("the tab's timer", function() return ticks == 2 end)

print("  main menu items: " .. App.GetApp():GetMainMenu():Size())
-- Nobody answers here: the alert is recorded and counts as cancelled.
local response = Alert.Show(Alert.TypeOkCancel, Alert.IconNote, "Workspace example", "An alert over the main window")
print("  alert answered " .. tostring(response) .. (response == Alert.ResponseCancel and " (cancel)" or ""))
