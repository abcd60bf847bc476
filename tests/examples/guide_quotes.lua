-- guide_quotes.lua <source root> [guide]: every code block of the scripting guide that is not a
-- plain text block quotes an example file or a resource of the bundle, named on the line before
-- it as
--   From `examples/<file>`...:   or   From `resources/<file>`...:
-- and its lines stand in that file as they are, one after another. A quoted Lua example is one
-- that the example run executes: examples/bootstrap.lua requires it. Each `require ...` that the
-- line before a quote names (the requires the quote depends on) stands in the quoted file. So a
-- quote cannot go stale without this check failing, and the guide shows no code that does not run.
local root = assert(arg[1], "usage: guide_quotes.lua <source root> [guide]")
local guidePath = arg[2] or (root .. "/docs/scripting.md")

local function readLines(path)
  local file = io.open(path, "r")
  if not file then return nil end
  local lines = {}
  for line in file:lines() do lines[#lines + 1] = line end
  file:close()
  return lines
end

-- Whether quote (a list of lines) stands in lines as one contiguous run.
local function contains(lines, quote)
  for start = 1, #lines - #quote + 1 do
    local all = true
    for i = 1, #quote do
      if lines[start + i - 1] ~= quote[i] then
        all = false
        break
      end
    end
    if all then return true end
  end
  return false
end

-- The code blocks of the guide: { info, source (the file named before it, or nil), line, lines }.
local function blocks(guide)
  local found, current = {}, nil
  local lastText = nil
  for number, line in ipairs(guide) do
    if current then
      if line:match("^```%s*$") then
        found[#found + 1] = current
        current = nil
      else
        current.lines[#current.lines + 1] = line
      end
    else
      local info = line:match("^```(%S*)")
      if info then
        local source = lastText and lastText:match("^From `([^`]+)`.*:$")
        if source and not (source:match("^examples/") or source:match("^resources/")) then source = nil end
        current = { info = info, source = source, requires = {}, line = number, lines = {} }
        for span in (source and lastText or ""):gmatch("`([^`]*require[^`]*)`") do
          current.requires[#current.requires + 1] = span
        end
      elseif line:match("%S") then
        lastText = line
      end
    end
  end
  if current then found[#found + 1] = { unclosed = true, line = current.line } end
  return found
end

local guide = readLines(guidePath)
if not guide then
  print("cannot read " .. guidePath)
  os.exit(1)
end
local bootstrap = table.concat(readLines(root .. "/examples/bootstrap.lua") or {}, "\n")

local failures, quotes = {}, 0
local function fail(block, message) failures[#failures + 1] = guidePath .. ":" .. block.line .. ": " .. message end

for _, block in ipairs(blocks(guide)) do
  if block.unclosed then
    fail(block, "the code block is not closed")
  elseif block.info ~= "text" then
    if not block.source then
      fail(block, "a code block names no example file on the line before it (From `examples/<file>`: or From `resources/<file>`:)")
    else
      local lines = readLines(root .. "/" .. block.source)
      if not lines then
        fail(block, "no such example file: " .. block.source)
      elseif #block.lines == 0 or not contains(lines, block.lines) then
        fail(block, "the quote does not stand as it is in " .. block.source)
      else
        quotes = quotes + 1
      end
      local text = lines and table.concat(lines, "\n") or ""
      for _, require in ipairs(block.requires) do
        if not text:find(require, 1, true) then
          fail(block, "`" .. require .. "` does not stand in " .. block.source)
        end
      end
      local module = block.source:match("^examples/([%w_]+)%.lua$")
      if module and module ~= "bootstrap" and not bootstrap:find('require "' .. module .. '"', 1, true) then
        fail(block, block.source .. " is not required by examples/bootstrap.lua, so the example run does not run it")
      end
    end
  end
end

if quotes == 0 and #failures == 0 then fail({ line = 1 }, "the guide quotes no example") end
for _, failure in ipairs(failures) do print(failure) end
if #failures > 0 then
  print("0 passed, 1 failed")
  os.exit(1)
end
print("1 passed, 0 failed")
