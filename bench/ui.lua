-- The boot script of the UI benchmark (bench/ui.sh copies it into a copy of the bundle): times
-- five operations of the control bindings in the running program, each beside a floor measured
-- in the same run, and prints one line per figure. Rounds alternate the figure and its floor; each
-- figure is the median of its rounds.
--   UI_BENCH_ROUNDS       rounds of each measurement (default 5)
--   UI_BENCH_DUKTAPE_NS   the native Duktape call with a string in and out, in nanoseconds
--                         (measured by bench/duktape_call_bench; the tunnel's floor adds it)
--   UI_BENCH_TEXT         the text sent through the tunnel
--   UI_BENCH_COLOUR       1: mark the goals in colour
--   UI_BENCH_ONLY         one of sort, byid, remove, call, tunnel: only that figure (for a profiler)
require "zellua.zelcontrols"
local socket = require "socket"

local now = socket.gettime
local ROUNDS = tonumber(os.getenv("UI_BENCH_ROUNDS")) or 5
local DUKTAPE_NS = tonumber(os.getenv("UI_BENCH_DUKTAPE_NS"))
local TEXT = os.getenv("UI_BENCH_TEXT") or "a message through the tunnel: h\195\169llo"
local COLOUR = os.getenv("UI_BENCH_COLOUR") == "1"
local ONLY = os.getenv("UI_BENCH_ONLY")
local function wanted(name) return ONLY == nil or ONLY == name end
local ROWS = 100000

local function median(values)
  local sorted = {}
  for i, v in ipairs(values) do sorted[i] = v end
  table.sort(sorted)
  local n = #sorted
  return n % 2 == 1 and sorted[(n + 1) / 2] or (sorted[n / 2] + sorted[n / 2 + 1]) / 2
end

-- Seconds that f() takes, from a collected heap.
local function time(f)
  collectgarbage("collect")
  local start = now()
  f()
  return now() - start
end

-- A fixed pseudo-random sequence, the same in every run.
local seed = 20240229
local function random(n)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed % n + 1
end

-- Row ids "row000001" .. in a shuffled order.
local function shuffledIds(n)
  local ids = {}
  for i = 1, n do ids[i] = string.format("row%06d", i) end
  for i = n, 2, -1 do
    local j = random(i)
    ids[i], ids[j] = ids[j], ids[i]
  end
  return ids
end

local results = {}

-- Runs a() and b() ROUNDS times each, the one first in odd rounds and the other in even ones.
local function alternate(a, b)
  for round = 1, ROUNDS do
    if round % 2 == 1 then a() b() else b() a() end
  end
end

local function report(name, figure, floor, unit, scale, goal)
  local ratio = floor and figure / floor
  local met = goal.ratio and ratio and ratio <= goal.ratio or goal.most and figure <= goal.most
  local mark = met and "met" or "missed"
  if COLOUR then mark = (met and "\27[32m" or "\27[31m") .. mark .. "\27[0m" end
  local goalText = goal.ratio and string.format("ratio <= %g", goal.ratio)
    or string.format("<= %g %s", goal.most * scale, unit)
  results[#results + 1] = string.format("%-44s %10.3f %-3s  floor %10s  ratio %6s   goal %s: %s", name,
    figure * scale, unit, floor and string.format("%.3f %s", floor * scale, unit) or "-",
    ratio and string.format("%.2f", ratio) or "-", goalText, mark)
end

-- Sorting a tree of ROWS top-level rows by a Lua predicate comparing GetID, against table.sort of
-- a Lua array of the same row objects, in the same starting order, whose comparator does what the
-- tree's must around each call of the predicate: it makes two fresh userdata that have a native
-- collector (as each row handed to the predicate is a new row value) and calls the predicate
-- through pcall, true only for the boolean true. The plain table.sort with the predicate itself
-- is printed beside them.
local function treeSort()
  local ids = shuffledIds(ROWS)
  local function before(a, b) return a:GetID() < b:GetID() end
  -- type is a native function that does nothing with the value it is given.
  local proto = newproxy(true)
  getmetatable(proto).__gc = type
  local function asTheTreeMust(a, b)
    local _, _ = newproxy(proto), newproxy(proto)
    local ok, result = pcall(before, a, b)
    return ok and result == true
  end
  local sorts, floors, plains = {}, {}, {}
  for round = 1, ROUNDS do
    local tree = zelcontrols.NewMultiColumnTree()
    local rows = {}
    for i = 1, ROWS do rows[i] = tree:CreateAndAppendRow(nil, false, ids[i]) end
    local plain = {}
    for i = 1, ROWS do plain[i] = rows[i] end
    tree:SetRowSortingFunction(before)
    local function sortTree() sorts[#sorts + 1] = time(function() tree:SortTree() end) end
    local function sortArray() floors[#floors + 1] = time(function() table.sort(rows, asTheTreeMust) end) end
    if round % 2 == 1 then sortTree() sortArray() else sortArray() sortTree() end
    plains[#plains + 1] = time(function() table.sort(plain, before) end)
    assert(tree:GetRow(0):GetID() == "row000001" and rows[1]:GetID() == "row000001", "sorted")
    tree:Release()
  end
  report("tree sort, 100,000 rows, Lua predicate", median(sorts), median(floors), "s", 1, { ratio = 1.2 })
  results[#results + 1] = string.format("  (table.sort with the predicate alone: %.3f s)", median(plains))
end

-- GetRowById on an unchanged tree of ROWS rows (1,000 top-level rows of 99 children each), for
-- ids spread over the whole tree.
local function rowById()
  local tree = zelcontrols.NewMultiColumnTree()
  local ids = shuffledIds(ROWS)
  local top = ROWS / 100
  for t = 1, top do
    local base = (t - 1) * 100
    local parent = tree:CreateAndAppendRow(nil, false, ids[base + 1])
    for c = 2, 100 do tree:CreateAndAppendRow(parent, false, ids[base + c]) end
  end
  local probes = {}
  for i = 1, 1000 do probes[i] = ids[random(ROWS)] end
  -- As many lookups as take about a tenth of a second.
  local count = 10
  while time(function() for i = 1, count do tree:GetRowById(probes[(i - 1) % #probes + 1]) end end) < 0.1 do
    count = count * 4
  end
  local times = {}
  for _ = 1, ROUNDS do
    times[#times + 1] = time(function()
      for i = 1, count do tree:GetRowById(probes[(i - 1) % #probes + 1]) end
    end) / count
  end
  for i = 1, #probes do assert(tree:GetRowById(probes[i]):GetID() == probes[i], "found") end
  tree:Release()
  report("GetRowById, 100,000 rows", median(times), nil, "us", 1e6, { most = 2e-6 })
end

-- GetRowById then RemoveRow of the row found, for 1,000 ids spread over a tree of ROWS top-level
-- rows, against the same 1,000 look-ups on an unchanged tree plus the removal of the rows they
-- found. Each round builds two such trees, one for each side.
local function findAndRemove()
  local ids = shuffledIds(ROWS)
  local probes, taken = {}, {}
  while #probes < 1000 do
    local id = ids[random(ROWS)]
    if not taken[id] then taken[id] = true probes[#probes + 1] = id end
  end
  local function newTree()
    local tree = zelcontrols.NewMultiColumnTree()
    for i = 1, ROWS do tree:CreateAndAppendRow(nil, false, ids[i]) end
    return tree
  end
  local pairsTimes, floors = {}, {}
  local function pairsRound()
    local tree = newTree()
    pairsTimes[#pairsTimes + 1] = time(function()
      for i = 1, #probes do tree:RemoveRow(tree:GetRowById(probes[i])) end
    end)
    assert(tree:CountRows(false) == ROWS - #probes and tree:GetRowById(probes[1]) == nil, "removed")
    tree:Release()
  end
  local function floorRound()
    local tree = newTree()
    local found = {}
    local lookups = time(function()
      for i = 1, #probes do found[i] = tree:GetRowById(probes[i]) end
    end)
    local removals = time(function()
      for i = 1, #found do tree:RemoveRow(found[i]) end
    end)
    assert(tree:CountRows(false) == ROWS - #probes, "removed")
    floors[#floors + 1] = lookups + removals
    tree:Release()
  end
  alternate(pairsRound, floorRound)
  report("find and remove by id, 1,000 of 100,000 rows", median(pairsTimes), median(floors), "s", 1, { ratio = 3 })
end

-- A control method call against string.len, each through a method call on its value.
local function methodCall()
  local checkbox = zelcontrols.NewCheckbox()
  local text = "text"
  local count = 2000000
  local calls, floors = {}, {}
  local function call()
    calls[#calls + 1] = time(function() for _ = 1, count do checkbox:SetChecked(true) end end) / count
  end
  local function floor()
    floors[#floors + 1] = time(function() for _ = 1, count do text:len() end end) / count
  end
  alternate(call, floor)
  report("SetChecked against string.len", median(calls), median(floors), "ns", 1e9, { ratio = 3 })
end

-- A page's nimbrel.callbackTunnel round trip to a Lua handler that returns its argument, against
-- a native Duktape call with the same text in and out (from bench/duktape_call_bench) plus a
-- protected Lua call of the same handler with the text (the tunnel calls it protected).
local function tunnel(view)
  local function handler(text) return text end
  view:NotifyOnJavaScriptTunnel(handler)
  local count = 200000
  local quoted = string.format("%q", TEXT)
  local script = "(function () { var s = " .. quoted .. ", r; for (var i = 0; i < " .. count
    .. "; i++) r = nimbrel.callbackTunnel(s); return r; })()"
  assert(view:RunJavaScript(script) == TEXT, "the page got its text back")
  local trips, calls = {}, {}
  local function trip() trips[#trips + 1] = time(function() view:RunJavaScript(script) end) / count end
  local function call()
    calls[#calls + 1] = time(function() for _ = 1, count do pcall(handler, TEXT) end end) / count
  end
  alternate(trip, call)
  local floor = DUKTAPE_NS and DUKTAPE_NS * 1e-9 + median(calls)
  report("callbackTunnel round trip", median(trips), floor, "us", 1e6, { ratio = 5 })
  results[#results + 1] = string.format("  (its floor: the Duktape call %.1f ns, the protected Lua call %.1f ns)",
    DUKTAPE_NS or 0, median(calls) * 1e9)
  if not DUKTAPE_NS then results[#results + 1] = "  (no Duktape figure given: the tunnel has no floor)" end
end

-- The tree, the method call and the view's set-up run at once; the tunnel once the page is
-- there, on a later idle turn.
if wanted("sort") then treeSort() end
if wanted("byid") then rowById() end
if wanted("remove") then findAndRemove() end
if wanted("call") then methodCall() end

local view = zelcontrols.NewWebView()
view:Init()
view:LoadURL("about:blank")
local idleTurns = 0
function fennick_DoIdleLoop()
  idleTurns = idleTurns + 1
  if not view:HasDocument() and idleTurns < 500 then return end
  if not wanted("tunnel") then
    -- nothing more to time
  elseif view:HasDocument() then
    tunnel(view)
  else
    results[#results + 1] = "callbackTunnel round trip: the page never loaded"
  end
  for _, line in ipairs(results) do print(line) end
  App.GetApp():EndEventLoop()
end
