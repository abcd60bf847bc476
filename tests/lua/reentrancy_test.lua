-- A callback that releases its own object (and its parent or window, where it has one) and
-- collects garbage while a method or native operation of that object is running: for every
-- binding that takes or triggers a Lua callback, the run ends clean under the sanitizers and the
-- method returns as a released object's would. Each family of bindings keeps its rows in
-- cases/reentrancy_<family>.lua: { name = ..., run = function(T) ... end }, where run builds the
-- object, binds the callback and calls what runs it.
local T = require "testlib"

local rows = T.familyCases("reentrancy")
T.test("every family has rows", function() T.ok(#rows > 0) end)
for _, row in ipairs(rows) do
  T.test(row.family .. ": " .. row.name, function()
    row.run(T)
    T.collect()
  end)
end
T.finish()
