-- Property lists: a wrong self and arguments of the wrong type.
require "zellua.proplist"

local list = PropList.NewPropList()
local methods = getmetatable(list)

return {
  { name = "a string as self", call = function(long) return methods.GetStringValue(long, "key") end },
  { name = "a table as key", call = function(long) return list:SetStringValue({ long }, long) end },
  { name = "a table as value", call = function(long) return list:SetStringValue(long, { long }) end },
  { name = "a string as number", call = function(long) return list:SetFloatValue(long, long) end },
}
