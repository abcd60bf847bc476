-- The multi-column tree reading what scripts give and answer: a result table whose fields raise,
-- an error value whose __tostring raises, row arrays behind raising metatables, a globals table
-- that raises while a callback's arguments are made. Each gives the answer of a missing field or
-- a failed call, nothing raises through the framework, and lent data is taken back.
require "zellua.zelcontrols"

local g = require "geometry"

local function count(...) return select("#", ...) end

-- The reports of the tree with this node id.
local function reportsOf(id) return #glimmet_test.errorReports('LuaMultiColumnTree "' .. id .. '"') end

local function tree(id)
  local t = zelcontrols.NewMultiColumnTree()
  t:UI_SetNodeID(id)
  local r = { a = t:CreateAndAppendRow(nil, false, "a"), b = t:CreateAndAppendRow(nil, false, "b") }
  return t, r
end

-- A drop with data over row b; the framework set the valid flag and the effect 1.
local function drop(t, r)
  return glimmet_test.treeDrop(t, { action = 3, values = { text = "t" }, row = r.b, effect = 1 })
end

-- Each drop row: what the callback answers, and what the framework is left with.
local DROPS = {
  { name = "a result table whose __index raises: not accepted, nothing changed",
    answer = function(raising) return true, raising("__index") end, reported = 1 },
  { name = "isDropValid given but dropEffect raising: nothing changed, not even the flag",
    answer = function(raising) return true, setmetatable({ isDropValid = false }, getmetatable(raising("__index"))) end,
    reported = 1 },
  { name = "a first result whose __index raises is only tested for truth",
    answer = function(raising) return raising("__index") end, accepted = true, reported = 0 },
  { name = "an error value whose __tostring raises", answer = function(raising) error(raising("__tostring")) end,
    reported = 1, text = "(error object is a table value)" },
}

local rows = {}
for i, case in ipairs(DROPS) do
  rows[#rows + 1] = {
    name = "drop: " .. case.name,
    run = function(T, raising)
      local id = "raising-drop-" .. i
      local t, r = tree(id)
      local kept
      t:BindZelOperation("mctDropSupport", function(_, _, data)
        kept = data
        return case.answer(raising)
      end)
      local accepted, valid, effect = drop(t, r)
      T.eq(accepted, case.accepted or false, "accepted")
      T.eq(valid, true, "the valid flag as the framework set it")
      T.eq(effect, 1, "the effect as the framework set it")
      T.eq(count(kept:DataAvailable("text")), 0, "the lent data was taken back")
      T.eq(reportsOf(id), case.reported, "reports")
      if case.text then
        local report = glimmet_test.errorReports('LuaMultiColumnTree "' .. id .. '"')[1]
        T.ok(report:find(case.text, 1, true), report)
      end
    end,
  }
end

rows[#rows + 1] = {
  name = "drop: the point constructor missing behind a raising globals table",
  run = function(T, raising)
    local t, r = tree("raising-globals")
    local called = false
    t:BindZelOperation("mctDropSupport", function() called = true return true end)
    local saved, constructor = getmetatable(_G), zellua_CreateNewPointF32
    zellua_CreateNewPointF32 = nil
    setmetatable(_G, getmetatable(raising("__index")))
    local ok, accepted, valid, effect = pcall(drop, t, r)
    setmetatable(_G, saved)
    zellua_CreateNewPointF32 = constructor
    T.ok(ok, tostring(accepted))
    T.eq(called, false, "nothing was called")
    T.eq(accepted, false)
    T.eq(valid, true)
    T.eq(effect, 1)
    T.eq(reportsOf("raising-globals"), 1)
    -- The proxy made for the call is collected now: it must not delete the framework's data.
    T.collect()
  end,
}

-- Callbacks whose answer is read for its truth, or whose error value has a raising __tostring.
local ANSWERS = {
  { name = "a context menu answered with a raising table counts as handled", op = "mctRowContextMenu",
    answer = function(raising) return raising("__index") end,
    deliver = function(t) return glimmet_test.treeContextMenu(t, 5, 5) end, result = true, reported = 0 },
  { name = "a context menu raising a table whose __tostring raises counts as handled", op = "mctRowContextMenu",
    answer = function(raising) error(raising("__tostring")) end,
    deliver = function(t) return glimmet_test.treeContextMenu(t, 5, 5) end, result = true, reported = 1 },
  { name = "a drag start raising a table counts as started", op = "mctSelectedRowsBeingDragged",
    answer = function(raising) error(raising("__index")) end,
    deliver = function(t) t:SetAllowRowDragging(true) return glimmet_test.treeDragStart(t, 5, 5) end, result = true,
    reported = 1 },
  { name = "a disclosure callback raising a table whose __tostring raises", op = "mctRowDisclosureChanged",
    answer = function(raising) error(raising("__tostring")) end,
    deliver = function(t, r) t:OpenRow(r.a) return t:IsRowOpen(r.a) end, result = true, reported = 1 },
  { name = "a draw callback answering a raising table: the result is ignored", op = "mctDrawCell",
    answer = function(raising) return raising("__index") end,
    deliver = function(t) return (glimmet_test.injectDraw(t)) end, result = false, reported = 0 },
}
for i, case in ipairs(ANSWERS) do
  rows[#rows + 1] = {
    name = case.name,
    run = function(T, raising)
      local id = "raising-answer-" .. i
      local t, r = tree(id)
      t:BindZelOperation(case.op, function() return case.answer(raising) end)
      T.eq(case.deliver(t, r), case.result)
      T.eq(reportsOf(id), case.reported, "reports")
    end,
  }
end

rows[#rows + 1] = {
  name = "a sorting predicate answering a raising table moves nothing",
  run = function(T, raising)
    local t = tree("raising-sort")
    t:SetRowSortingFunction(function() return raising("__index") end)
    t:SortTree()
    T.eq(t:GetRow(0):GetID() .. t:GetRow(1):GetID(), "ab")
    T.eq(reportsOf("raising-sort"), 0)
  end,
}

-- Arrays of rows and columns are read raw: a table whose metamethods raise reads as empty.
rows[#rows + 1] = {
  name = "SelectRows and SetResizableColumns read their arrays raw",
  run = function(T, raising)
    local t, r = tree("raising-arrays")
    t:SelectRows({ r.a }, false, false)
    t:SelectRows(raising("__index"), false, false)
    T.eq(#t:GetSelectedRows(), 0, "an empty selection deselects")
    t:SetResizableColumns(raising("__index"))
    T.eq(glimmet_test.treeState(t).resizable, "")
  end,
}

-- A method reading a script's colour or rectangle runs in the script's own call: the error the
-- table raises reaches the caller as raised, and the tree stays as it was.
rows[#rows + 1] = {
  name = "colour and rectangle tables whose fields raise: the caller gets the error",
  run = function(T, raising)
    local t, r = tree("raising-colours")
    t:SetGridLineColors(g.rgba(0, 0, 0, 1), g.rgba(0, 0, 1, 1))
    local value = raising("__index")
    local ok, err = pcall(t.SetGridLineColors, t, g.rgba(1, 1, 1, 1), value)
    T.eq(ok, false)
    T.ok(tostring(err):find("raised by __index", 1, true), tostring(err))
    T.eq(glimmet_test.treeState(t).gridColor2, "0,0,1,1")
    local raised = {}
    local raisingTable = setmetatable({}, { __index = function() error(raised) end })
    local _, same = pcall(t.SetGridLineColors, t, raisingTable, raisingTable)
    T.eq(same, raised, "a table raised reaches the caller as the same table")
    T.eq(pcall(r.a.SetCustomBackgroundColor, r.a, value), false)
    T.eq(select(1, glimmet_test.rowState(r.a)), false, "no background colour")
    local drawn
    t:BindZelOperation("mctDrawCell", function(ctx)
      drawn = select(2, pcall(t.DrawCellString, t, ctx, value, "x", g.rgba(0, 0, 0, 1)))
    end)
    local _, lines = glimmet_test.injectDraw(t)
    T.ok(tostring(drawn):find("raised by __index", 1, true), tostring(drawn))
    T.eq(#lines, 0, "nothing drawn")
  end,
}

return rows
