-- A multi-column tree of rows with ids: the tree reports rows opened and closed and the selection
-- through functions bound to its operations; a row is opened, two rows are selected, the tree is
-- sorted by id, and the ids of the opened and selected rows are printed.
require "zellua.zelcontrols"

local function ids(rows)
  local out = {}
  for i, row in ipairs(rows) do out[i] = row:GetID() end
  return table.concat(out, ", ")
end

local tree = zelcontrols.NewMultiColumnTree()
tree:SetNumberOfColumns(2)
tree:SetSupportMultipleSelections(true)
-- Each row handed to Lua is a new value: rows are told apart by their ids.
tree:BindZelOperation(tree.mctRowDisclosureChanged, function(row, open)
  print("  tree: row '" .. row:GetID() .. "' " .. (open and "opened" or "closed"))
end)
tree:BindZelOperation(tree.mctSelectionChanged, function(rows)
  print("  tree: selection changed to " .. ids(rows))
end)

local fruit = tree:CreateAndAppendRow(nil, false, "fruit")
tree:CreateAndAppendRow(fruit, false, "pear")
tree:CreateAndAppendRow(fruit, false, "apple")
tree:CreateAndAppendRow(nil, false, "bread")
tree:CreateAndAppendRow(nil, false, "cheese")

tree:OpenRow(fruit)
tree:SelectRows({ tree:GetRowById("apple"), tree:GetRowById("cheese") }, false, true)
-- The order predicate counts only a boolean true as "a comes first".
tree:SetRowSortingFunction(function(a, b) return a:GetID() < b:GetID() end)
tree:SortTree()

print("  tree: rows by id " .. ids(tree:GetVisibleRows()) .. "; opened " .. ids(tree:GetOpenedRows()) ..
  "; selected " .. ids(tree:GetSelectedRows()))
