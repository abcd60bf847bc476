-- A control and its events: a checkbox whose change handler reads its new value, a knob whose
-- drag reports its phases, and a node timer that ticks three times and then removes itself. Nobody
-- clicks or drags here: luaTestingSupport sends the messages that a click or a drag would send.
local examples = require "examples"
require "zellua.zelcontrols"
require "zellua.luaTestingSupport"

local panel = zelcontrols.NewSubView()
local remember = zelcontrols.NewCheckbox()
remember:UI_SetNodeID("remember")
remember:SetLabelText("Remember me")
panel:ChildPushBack(remember)

-- The change handler gets no arguments; it reads what it needs from the control.
remember:NotifyWhenChanged(function()
  print("  '" .. remember:UI_GetNodeID() .. "' is now " .. (remember:IsChecked() and "checked" or "unchecked"))
end)
-- A value set by a script sends no change message; a click sends one.
remember:SetChecked(true)
luaTestingSupport.SendControlValueChangeMessage(remember)

-- A drag sends one message table per phase: its control, and changeMessage, one of the table's
-- own beginChange, continueChange, finishChange or cancelChange.
local volume = zelcontrols.NewKnob()
volume:SetMinValue(0)
volume:SetMaxValue(11)
volume:NotifyWhenChangedInteractively(function(message)
  local phase = message.changeMessage == message.beginChange and "begins"
    or message.changeMessage == message.finishChange and "ends" or "goes on"
  print("  the knob's drag " .. phase .. " at " .. message.control:GetNumericValue())
end)
volume:SetNumericValue(7)
luaTestingSupport.SimulateBeginInteractiveChange(volume)
luaTestingSupport.SimulateContinueInteractiveChange(volume, 0)
luaTestingSupport.SimulateFinishInteractiveChange(volume)

-- A node timer: the interval is in seconds, the function gets no arguments, and it fires until it
-- is removed (or its node goes).
local ticks, timer = 0, nil
timer = panel:UI_InstallTimer(0.05, function()
  ticks = ticks + 1
  print("  timer tick " .. ticks)
  if ticks == 3 then panel:UI_RemoveTimer(timer) end
end)
examples.waitFor("the timer's three ticks", function() return ticks == 3 end)
