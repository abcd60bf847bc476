-- Every module the binding library exports an opener for is found by require through
-- package.cpath and opens, and the library's header declares each. An opener whose source was
-- left out of the build shows up here, not as a missing module in some later script.
local T = require "testlib"

-- The modules whose openers the built library exports (the opener's name without "luaopen_",
-- with dots for underscores), read from its dynamic symbol table: a module added to the library is
-- tested here without being listed anywhere.
local MODULES = glimmet_test.exportedModules()

T.test("the library exports the 37 openers, and its header declares each", function()
  T.eq(#MODULES, 37, "exported openers")
  T.eq(table.concat(glimmet_test.declaredModules(), " "), table.concat(MODULES, " "), "declared in zellua.h")
end)

-- Lua 5.1's native searchers: the C searcher (for "zellua" itself) and the all-in-one searcher,
-- which finds luaopen_zellua_<rest> in the library named by the first part of the name.
local NATIVE_SEARCHERS = { package.loaders[3], package.loaders[4] }

local function nativeOpener(name)
  local messages = {}
  for _, search in ipairs(NATIVE_SEARCHERS) do
    local found = search(name)
    if type(found) == "function" then return found end
    messages[#messages + 1] = tostring(found)
  end
  return nil, table.concat(messages)
end

T.cases("exported opener", (function()
  local cases = {}
  for _, name in ipairs(MODULES) do cases[#cases + 1] = { name = name } end
  return cases
end)(), function(case)
  local opener, message = nativeOpener(case.name)
  if not opener then
    error("the binding library exports no luaopen_" .. case.name:gsub("%.", "_") .. message, 0)
  end
  package.loaded[case.name] = nil
  local value = require(case.name)
  T.ok(type(value) == "table" or type(value) == "function", "require gives the module, not " .. type(value))
end)

T.finish()
