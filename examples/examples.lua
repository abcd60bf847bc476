-- Support for the example scripts: waits for asynchronous results on the idle turns of the event
-- loop, then ends the event loop so that the whole shutdown runs.
local socket = require "socket"

local examples = {}

local waits = {}
local GIVE_UP_AFTER_SECONDS = 10

-- Calls done() on each idle turn until it returns true (or the examples give up waiting), and
-- then, once, after() when it is given.
function examples.waitFor(name, done, after)
  waits[#waits + 1] = { name = name, done = done, after = after }
end

-- An after() may wait for something more: its wait joins the ones still pending.
local function pending()
  local current = waits
  waits = {}
  for _, wait in ipairs(current) do
    if not wait.done() then
      waits[#waits + 1] = wait
    elseif wait.after then
      wait.after()
    end
  end
  return #waits > 0
end

local function endEventLoop()
  App.GetApp():EndEventLoop()
end

-- Installs the idle and shutdown hooks: the event loop ends once nothing is pending.
function examples.finishWhenDone()
  local idleTurns = 0
  local giveUpAt = socket.gettime() + GIVE_UP_AFTER_SECONDS
  function fennick_DoIdleLoop()
    idleTurns = idleTurns + 1
    if not pending() then
      endEventLoop()
    elseif socket.gettime() >= giveUpAt then
      for _, wait in ipairs(waits) do print("  gave up waiting for " .. wait.name) end
      waits = {}
      endEventLoop()
    end
  end
  function fennick_OnShutdown()
    print("Glimmet shuts down after " .. idleTurns .. " idle turns")
  end
end

return examples
