-- The multi-column tree while one of its callbacks runs: the callback releases the tree, its
-- parent view and the row userdata it was given, then collects garbage, while the method or the
-- framework operation that called it is still running. The run ends clean and the tree answers
-- as a released tree does afterwards.
require "zellua.zelcontrols"

local g = require "geometry"

local function count(...) return select("#", ...) end

-- A tree inside a parent view, so that the wrapper and the parent hold it: a (a1), b (b1), rows
-- 18 high in two columns 100 wide.
local function build()
  local parent = zelcontrols.NewSubView()
  local tree = zelcontrols.NewMultiColumnTree()
  parent:ChildPushBack(tree)
  tree:SetNumberOfColumns(2)
  tree:UI_SetLocalRectF(g.rect(0, 0, 200, 100))
  local r = {}
  r.a = tree:CreateAndAppendRow(nil, false, "a")
  r.a1 = tree:CreateAndAppendRow(r.a, false, "a1")
  r.b = tree:CreateAndAppendRow(nil, false, "b")
  r.b1 = tree:CreateAndAppendRow(r.b, false, "b1")
  return tree, parent, r
end

-- Lets go of everything the script holds of the tree, then collects: the tree lives on only
-- through what the running operation holds itself.
local function dropAll(T, tree, parent, r, ...)
  tree:Release()
  parent:Release()
  for _, row in pairs(r) do row:__gc() end
  for i = 1, select("#", ...) do
    local value = select(i, ...)
    if type(value) == "userdata" and value.GetID then value:__gc() end
  end
  T.collect()
end

-- Each row: the operation bound (or the sorting function set), then what runs it; the callback
-- drops everything and gives the answer `answer`.
local CASES = {
  { name = "OpenRow, disclosure callback", op = "mctRowDisclosureChanged",
    run = function(tree, r) tree:OpenRow(r.a) end },
  { name = "OpenRow, visibility callback", op = "mctRowVisibilityChanged",
    run = function(tree, r) tree:OpenRow(r.a) end },
  { name = "CloseRow, disclosure callback", op = "mctRowDisclosureChanged",
    prepare = function(tree, r) tree:OpenRow(r.a) end, run = function(tree, r) tree:CloseRow(r.a) end },
  { name = "OpenAllTopLevelRows, disclosure callback", op = "mctRowDisclosureChanged",
    run = function(tree) tree:OpenAllTopLevelRows() end },
  { name = "OpenAllTopLevelRows, visibility callback", op = "mctRowVisibilityChanged",
    run = function(tree) tree:OpenAllTopLevelRows() end },
  { name = "CloseAllTopLevelRows, visibility callback", op = "mctRowVisibilityChanged",
    prepare = function(tree) tree:OpenAllTopLevelRows() end, run = function(tree) tree:CloseAllTopLevelRows() end },
  { name = "SortTree, sorting predicate", sorting = true, run = function(tree) tree:SortTree() end },
  { name = "SelectRows, selection callback", op = "mctSelectionChanged",
    run = function(tree, r) tree:SelectRows({ r.b }, false, true) end },
  { name = "drawing cells", op = "mctDrawCell", run = function(tree) glimmet_test.injectDraw(tree) end },
  { name = "the tree's uiDraw hook", op = "uiDraw", answer = true,
    run = function(tree) glimmet_test.injectDraw(tree) end },
  { name = "the tree's uiMouseEvent hook", op = "uiMouseEvent", answer = false,
    run = function(tree) glimmet_test.treeClick(tree, 5, 5) end },
  { name = "click down", op = "mctRowSingleClickDown", run = function(tree) glimmet_test.treeClick(tree, 5, 5) end },
  { name = "click up", op = "mctRowSingleClickUp", run = function(tree) glimmet_test.treeClick(tree, 5, 5) end },
  { name = "double click", op = "mctRowDoubleClick",
    run = function(tree) glimmet_test.treeClick(tree, 5, 5, 0, 2) end },
  { name = "selection by a click", op = "mctSelectionChanged",
    run = function(tree) glimmet_test.treeClick(tree, 5, 23) end },
  { name = "drag start agreed", op = "mctSelectedRowsBeingDragged", answer = true,
    prepare = function(tree) tree:SetAllowRowDragging(true) end,
    run = function(tree) glimmet_test.treeDragStart(tree, 5, 5) end },
  { name = "context menu not handled", op = "mctRowContextMenu", answer = false,
    run = function(tree) glimmet_test.treeContextMenu(tree, 5, 5) end },
  { name = "context menu handled", op = "mctRowContextMenu", answer = true,
    run = function(tree) glimmet_test.treeContextMenu(tree, 5, 5) end },
  { name = "drop with data", op = "mctDropSupport", answer = true,
    run = function(tree, r) glimmet_test.treeDrop(tree, { values = { text = "t" }, row = r.b, effect = 1 }) end },
}

local rows = {}
for _, case in ipairs(CASES) do
  rows[#rows + 1] = {
    name = case.name .. " releases the tree and its parent",
    run = function(T)
      local tree, parent, r = build()
      if case.prepare then case.prepare(tree, r) end
      local calls = 0
      local function callback(...)
        calls = calls + 1
        if calls == 1 then dropAll(T, tree, parent, r, ...) end
        return case.answer
      end
      if case.sorting then
        tree:SetRowSortingFunction(callback)
      else
        T.eq(tree:BindZelOperation(case.op, callback), true)
      end
      case.run(tree, r)
      T.ok(calls >= 1, "the callback ran")
      T.eq(count(tree:CountRows(true)), 0, "a released tree gives nothing")
    end,
  }
end

-- The function that runs lets go of itself: it binds a new function under its own name (or sets
-- a new sorting function), and the old one is collected while it is still running.
rows[#rows + 1] = {
  name = "a disclosure callback that replaces itself",
  run = function(T)
    local tree, _, r = build()
    local ran = 0
    tree:BindZelOperation("mctRowDisclosureChanged", function()
      ran = ran + 1
      tree:BindZelOperation("mctRowDisclosureChanged", function() ran = ran + 10 end)
      T.collect()
    end)
    tree:OpenRow(r.a)
    tree:CloseRow(r.a)
    T.eq(ran, 11)
  end,
}
rows[#rows + 1] = {
  name = "a sorting predicate that replaces itself",
  run = function(T)
    local tree = build()
    local replaced = false
    tree:SetRowSortingFunction(function(x, y)
      if not replaced then
        replaced = true
        tree:SetRowSortingFunction(function(p, q) return p:GetID() > q:GetID() end)
        T.collect()
      end
      return x:GetID() > y:GetID()
    end)
    tree:SortTree()
    T.eq(tree:GetRow(0):GetID(), "b")
  end,
}

-- Tree and row methods with a finaliser of the script's that lets go of everything the script holds
-- of the tree (its rows taken out of it, its wrapper collected by hand) at one of the method's own
-- allocations (a number
-- converted to text, a row pushed), tried at the first few collections inside the method; and
-- the colour setters with a colour whose reading does so. Each finishes on a tree and rows that
-- still live, or gives nothing.
local FINALISED = {
  { name = "BindZelOperation with a number as name", call = function(tree) return tree:BindZelOperation(42, function() end) end },
  { name = "CreateAndAppendRow", call = function(tree, r) return tree:CreateAndAppendRow(r.a, false, 42) end },
  { name = "CreateAndInsertRow", call = function(tree, r) return tree:CreateAndInsertRow(r.a, r.a1, false, 42) end },
  { name = "GetRow", call = function(tree) return tree:GetRow(0) end },
  { name = "GetRowById", call = function(tree) return tree:GetRowById(42) end },
  { name = "SetRowsDraggedDataType", call = function(tree) return tree:SetRowsDraggedDataType(42) end },
  { name = "a row's SetID", call = function(_, r) return r.a:SetID(42) end },
  { name = "a row's GetID", prepare = function(_, r) r.a:SetID(string.rep("id", 20)) end,
    call = function(_, r) return r.a:GetID() end },
  { name = "SortTree making the predicate's rows",
    prepare = function(tree) tree:SetRowSortingFunction(function(x, y) return x:GetID() > y:GetID() end) end,
    call = function(tree) return tree:SortTree() end },
}
for _, case in ipairs(FINALISED) do
  rows[#rows + 1] = {
    name = case.name .. " whose finaliser lets the tree go",
    run = function(T)
      for steps = 1, 3 do
        local tree, parent, r = build()
        if case.prepare then case.prepare(tree, r) end
        local held = true
        local ok, err = T.withFinaliser(function()
          if held then
            held = false
            tree:RemoveAllRows()
            dropAll(T, tree, parent, r)
            tree:__gc()
          end
        end, function() return case.call(tree, r) end, steps)
        T.ok(ok, err)
        err = nil
        T.collect()
      end
    end,
  }
end

for _, case in ipairs({
  { name = "SetGridLineColors", call = function(tree, _, c) return tree:SetGridLineColors(c, c) end },
  { name = "SetCustomBackgroundColor", call = function(tree, _, c) return tree:SetCustomBackgroundColor(c) end },
  { name = "a row's SetCustomBackgroundColor", call = function(_, r, c) return r.a:SetCustomBackgroundColor(c) end },
}) do
  rows[#rows + 1] = {
    name = case.name .. " with a colour whose reading lets the tree go",
    run = function(T)
      local tree, parent, r = build()
      local colour = T.releasingTable(function()
        tree:RemoveAllRows()
        dropAll(T, tree, parent, r)
      end, 0.5)
      T.eq(count(case.call(tree, r, colour)), 0)
      T.eq(count(tree:CountRows(true)), 0, "a released tree gives nothing")
    end,
  }
end

return rows
