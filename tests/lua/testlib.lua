-- A small test library for scripts run as the host's boot script.
local T = { passed = 0, failed = 0 }

local function describe(v)
  if type(v) == "string" then return string.format("%q", v) end
  return tostring(v)
end

function T.test(name, fn)
  local ok, err = pcall(fn)
  if ok then
    T.passed = T.passed + 1
  else
    T.failed = T.failed + 1
    print("FAIL " .. name .. ": " .. tostring(err))
  end
end

function T.eq(actual, expected, what)
  if actual ~= expected then
    error((what or "value") .. ": expected " .. describe(expected) .. ", got " .. describe(actual), 2)
  end
end

function T.ok(value, what)
  if not value then error((what or "condition") .. " does not hold", 2) end
end

-- Runs the table's cases { name = ..., ... } through fn(case).
function T.cases(name, cases, fn)
  for i, case in ipairs(cases) do
    T.test(name .. " [" .. (case.name or i) .. "]", function() fn(case) end)
  end
end

-- Reports the results and ends the event loop.
function T.finish()
  glimmet_test.report(T.passed, T.failed)
  glimmet_test.endEventLoop()
end

-- Runs fn after the given number of idle turns of the event loop, then finishes.
function T.finishAfterIdle(turns, fn)
  local seen = 0
  local previous = fennick_DoIdleLoop
  fennick_DoIdleLoop = function()
    if previous then previous() end
    seen = seen + 1
    if seen == turns then
      T.test("after " .. turns .. " idle turns", function() fn(seen) end)
      T.finish()
    end
  end
end

-- The error text of a call that must raise (a failed check when it does not).
function T.errorOf(fn, ...)
  local ok, err = pcall(fn, ...)
  T.ok(not ok, "the call raises")
  return tostring(err)
end

-- A full collection twice, so that finalisers run and what they release goes too.
function T.collect()
  collectgarbage("collect")
  collectgarbage("collect")
end

-- A table whose first field read runs release() and collects garbage; every field reads value.
function T.releasingTable(release, value)
  local pending = true
  return setmetatable({}, { __index = function()
    if pending then
      pending = false
      release()
      T.collect()
    end
    return value
  end })
end

-- Calls fn() with the collector stepping at every allocation and a finaliser of the script's (a
-- newproxy's __gc) armed to run release() and collect garbage at the steps-th collection from now
-- (the first when steps is not given), so that a bound method finds its object let go at one of
-- its own allocations (a number converted to text, a value pushed). Returns what pcall(fn)
-- returns; the collector's settings are put back. A finaliser that did not run by then runs at a
-- later collection, so release() must be safe to run late.
function T.withFinaliser(release, fn, steps)
  local results
  local function keep(...) results = { n = select("#", ...), ... } end
  local function arm(left)
    local bomb = newproxy(true)
    getmetatable(bomb).__gc = function()
      if left > 1 then return arm(left - 1) end
      release()
      collectgarbage("collect")
    end
  end
  -- Nothing is allocated between arming and the call, so that the first collection is fn's.
  local pause = collectgarbage("setpause", 0)
  local stepmul = collectgarbage("setstepmul", 100000)
  collectgarbage("collect")
  arm(steps or 1)
  keep(pcall(fn))
  collectgarbage("setpause", pause)
  collectgarbage("setstepmul", stepmul)
  return unpack(results, 1, results.n)
end

-- The case tables of every family of the kind (the files cases/<kind>_<family>.lua), as one list
-- of { family = ..., name = ..., ... } rows.
function T.familyCases(kind)
  local rows = {}
  for _, file in ipairs(require "case_index") do
    local family = file:match("^" .. kind .. "_(.+)$")
    if family then
      for _, row in ipairs(require(file)) do
        row.family = family
        rows[#rows + 1] = row
      end
    end
  end
  return rows
end

return T
