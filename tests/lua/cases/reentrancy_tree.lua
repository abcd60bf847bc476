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
return rows
