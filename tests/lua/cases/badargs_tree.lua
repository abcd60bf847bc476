-- The multi-column tree and its rows: a wrong self, and arguments of the wrong type next to long
-- strings, for the tree's methods and the row's.
require "zellua.zelcontrols"

local g = require "geometry"

local tree = zelcontrols.NewMultiColumnTree()
local row = tree:CreateAndAppendRow(nil, false, "row")
local other = zelcontrols.NewCheckbox()
local methods = getmetatable(tree)
local rowMethods = getmetatable(row)

-- Runs the call on the drawing context lent to a cell callback, and raises its error afterwards
-- (returning normally when it did not raise).
local function onContext(call)
  local t = zelcontrols.NewMultiColumnTree()
  t:CreateAndAppendRow(nil, false, "cell")
  local failed, err = false, nil
  t:BindZelOperation("mctDrawCell", function(ctx, _, _, rect)
    if failed then return end
    local ok, e = pcall(call, t, ctx, rect)
    failed, err = not ok, e
  end)
  glimmet_test.injectDraw(t)
  if failed then error(err, 0) end
end

return {
  { name = "a string as the tree", call = function(long) return methods.CountRows(long, true) end },
  { name = "a row as the tree", call = function(long) return methods.GetRowById(row, long) end },
  { name = "a string as the row", call = function(long) return rowMethods.GetID(long) end },
  { name = "a tree as the row", call = function(long) return rowMethods.SetID(tree, long) end },
  { name = "another control as the parent row",
    call = function(long) return tree:CreateAndAppendRow(other, false, long) end },
  { name = "another control as the insertion row",
    call = function(long) return tree:CreateAndInsertRow(nil, other, false, long) end },
  { name = "a table as the row id", call = function(long) return tree:CreateAndAppendRow(nil, false, { long }) end },
  { name = "a table as the inserted row's id",
    call = function(long) return tree:CreateAndInsertRow(nil, nil, false, { long }) end },
  { name = "a table as the id looked up", call = function(long) return tree:GetRowById({ long }) end },
  { name = "a table as the new id", call = function(long) return row:SetID({ long }) end },
  { name = "a string in the selection", call = function(long) return tree:SelectRows({ long }, false, false) end },
  { name = "a string as the selection", call = function(long) return tree:SelectRows(long, false, false) end },
  { name = "text as a resizable column", call = function(long) return tree:SetResizableColumns({ long }) end },
  { name = "a string as the row to open", call = function(long) return tree:OpenRow(long) end },
  { name = "a string as the row to remove", call = function(long) return tree:RemoveRow(long) end },
  { name = "a control as the row given a custom child",
    call = function(long) return tree:SetRowHasCustomChild(other, true, long) end },
  { name = "a string as the child row", call = function(long) return row:GetChildRowIndex(long) end },
  { name = "text as the child index", call = function(long) return row:GetChildRow(long) end },
  { name = "text as the cell column", call = function(long) return row:GetCellView(long) end },
  { name = "text as a column width", call = function(long) return tree:SetColumnWidth(1, long) end },
  { name = "text as the row index", call = function(long) return tree:GetRow(long) end },
  { name = "text as the init flags", call = function(long) return tree:Init(long) end },
  { name = "text as the selection colour", call = function(long) return tree:SetCustomSelectionColor(long) end },
  { name = "text as a grid colour",
    call = function(long) return tree:SetGridLineColors(g.rgba(0, 0, 0, 1), long) end },
  { name = "text as a row colour", call = function(long) return row:SetCustomBackgroundColor(long) end },
  { name = "a table as the dragged data type", call = function(long) return tree:SetRowsDraggedDataType({ long }) end },
  { name = "text as the dragged data", call = function(long) return tree:GetRowsBeingDragged(long) end },
  { name = "text as the data to test", call = function(long) return tree:HasRowDragDataFlavor(long) end },
  { name = "a table as the operation name", call = function(long) return tree:BindZelOperation({ long }, print) end },
  { name = "text as the bound function", call = function(long) return tree:BindZelOperation("mctDrawCell", long) end },
  { name = "text as the node hook's function", call = function(long) return tree:BindZelOperation("uiDraw", long) end },
  { name = "text as the sorting function", call = function(long) return tree:SetRowSortingFunction(long) end },
  { name = "text as the drawing context",
    call = function(long) return tree:DrawCellString(long, g.rect(0, 0, 1, 1), long, g.rgba(0, 0, 0, 1)) end },
  { name = "a table as the cell font", call = function(long)
      onContext(function(t, ctx, rect) t:DrawCellString(ctx, rect, long, g.rgba(0, 0, 0, 1), 10, 2, { long }, long) end)
    end },
  { name = "a table as the second cell text", call = function(long)
      onContext(function(t, ctx, rect) t:DrawCellString(ctx, rect, long, g.rgba(0, 0, 0, 1), 10, 2, long, { long }) end)
    end },
  { name = "text as the cell text size", call = function(long)
      onContext(function(t, ctx, rect) t:DrawCellString(ctx, rect, long, g.rgba(0, 0, 0, 1), long) end)
    end },
  { name = "a table as the measured font", call = function(long)
      onContext(function(t, ctx) t:MeasureStringWidth(ctx, long, 10, { long }) end)
    end },
}
