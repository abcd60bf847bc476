-- Wrong self and bad arguments, with strings long enough to live on the heap rather than inside a
-- std::string, for every method family: the error is raised, and nothing leaks (LeakSanitizer
-- checks at exit). Each family keeps its rows in cases/badargs_<family>.lua:
-- { name = ..., call = function(long) ... end }, where call makes the call that must raise with
-- long, a 200-byte string, among its arguments or as its self.
local T = require "testlib"

local long = string.rep("long text ", 20)

local rows = T.familyCases("badargs")
T.test("every family has rows", function() T.ok(#rows > 0) end)
for _, row in ipairs(rows) do
  T.test(row.family .. ": " .. row.name, function()
    for _ = 1, 3 do T.errorOf(row.call, long) end
  end)
end
T.finish()
