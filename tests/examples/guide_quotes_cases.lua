-- guide_quotes_cases.lua <lua interpreter> <guide_quotes.lua>: the guide check run on small
-- fixture guides over a fixture examples folder. A check that passes a stale quote, a block that
-- names no example or an example the run never requires would let the guide go stale silently.
local lua, checker = assert(arg[1]), assert(arg[2])

local root = os.tmpname()
os.remove(root)
assert(os.execute("mkdir -p '" .. root .. "/examples' '" .. root .. "/resources'") == 0)

local function write(path, text)
  local file = assert(io.open(root .. "/" .. path, "w"))
  file:write(text)
  file:close()
end

write("examples/bootstrap.lua", 'require "shown"\n')
write("examples/shown.lua", 'require "lib"\nlocal a = 1\nlocal b = 2\nprint(a + b)\n')
write("resources/words.dat", '/a=one\n/b=two\n')
write("examples/hidden.lua", 'local c = 3\n')

local function guide(...) return table.concat({ ... }, "\n") .. "\n" end

local CASES = {
  { name = "a quote that stands in its file", pass = true,
    guide = guide("From `examples/shown.lua`:", "", "```lua", "local b = 2", "print(a + b)", "```") },
  { name = "text blocks need no file", pass = true,
    guide = guide("From `examples/shown.lua`:", "", "```lua", "local a = 1", "```", "", "Output:", "",
                  "```text", "3", "```") },
  { name = "a quote whose line changed", pass = false, says = "does not stand as it is",
    guide = guide("From `examples/shown.lua`:", "", "```lua", "local b = 3", "```") },
  { name = "lines that are not one after another", pass = false, says = "does not stand as it is",
    guide = guide("From `examples/shown.lua`:", "", "```lua", "local a = 1", "print(a + b)", "```") },
  { name = "a block that names no file", pass = false, says = "names no example file",
    guide = guide("Some code:", "", "```lua", "local a = 1", "```") },
  { name = "a file that does not exist", pass = false, says = "no such example file",
    guide = guide("From `examples/gone.lua`:", "", "```lua", "local a = 1", "```") },
  { name = "an example the run does not require", pass = false, says = "not required",
    guide = guide("From `examples/hidden.lua`:", "", "```lua", "local c = 3", "```") },
  { name = "an empty quote", pass = false, says = "does not stand as it is",
    guide = guide("From `examples/shown.lua`:", "", "```lua", "```") },
  { name = "a block left open", pass = false, says = "not closed",
    guide = guide("From `examples/shown.lua`:", "", "```lua", "local a = 1") },
  { name = "a quote of a resource of the bundle", pass = true,
    guide = guide("From `resources/words.dat`:", "", "```", "/b=two", "```") },
  { name = "a file neither an example nor a resource", pass = false, says = "names no example file",
    guide = guide("From `docs/words.dat`:", "", "```", "/b=two", "```") },
  { name = "a require the quoted file makes", pass = true,
    guide = guide("From `examples/shown.lua`, after its `require \"lib\"`:", "", "```lua", "local a = 1", "```") },
  { name = "a require the quoted file does not make", pass = false, says = "`require \"other\"` does not stand in",
    guide = guide("From `examples/shown.lua`, after `require \"lib\"` and `require \"other\"`:", "", "```lua",
                  "local a = 1", "```") },
  { name = "a guide without quotes", pass = false, says = "quotes no example",
    guide = guide("Nothing to see.") },
}

local failed = 0
for _, case in ipairs(CASES) do
  write("guide.md", case.guide)
  local pipe = assert(io.popen("'" .. lua .. "' '" .. checker .. "' '" .. root .. "' '" .. root .. "/guide.md' 2>&1; echo \"status $?\""))
  local output = pipe:read("*a")
  pipe:close()
  local passed = output:match("status (%d+)%s*$") == "0"
  local problem
  if passed ~= case.pass then
    problem = case.pass and "the check failed" or "the check passed"
  elseif case.says and not output:find(case.says, 1, true) then
    problem = "the check did not say '" .. case.says .. "'"
  end
  if problem then
    failed = failed + 1
    print("FAIL " .. case.name .. ": " .. problem .. "\n" .. output)
  end
end
os.execute("rm -rf '" .. root .. "'")
print((#CASES - failed) .. " passed, " .. failed .. " failed")
os.exit(failed == 0 and 0 or 1)
