-- Script values that raise when native code reads them, given to every native path that reads a
-- script's table or value: each gives the "missing" or "not handled" answer of a missing field,
-- nothing raises through native frames, and LeakSanitizer stays silent at exit. Each family keeps
-- its rows in cases/raising_<family>.lua: { name = ..., run = function(T, raising) ... end }, where
-- raising(kind) gives a new table whose "__index", "__newindex" or "__tostring" calls error.
local T = require "testlib"

local function raising(kind)
  local raise = function() error("raised by " .. kind, 2) end
  return setmetatable({}, { [kind or "__index"] = raise })
end

local rows = T.familyCases("raising")
T.test("every family has rows", function() T.ok(#rows > 0) end)
for _, row in ipairs(rows) do
  T.test(row.family .. ": " .. row.name, function()
    row.run(T, raising)
    T.collect()
  end)
end
T.finish()
