#!/usr/bin/env bash
# Finalisers that run while the state closes (newproxy userdata the script still holds at the end)
# and make native objects: a checkbox, a row of a live tree, a web view, a property list, a control
# made from a coroutine, a callback kept by the application, the application object. The program
# ends with status 0 and nothing leaks (the sanitizer build reports a leak and exits non-zero); each
# finaliser ran and, where it would have made a userdata with a finaliser of its own, was refused
# with a Lua error.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
write_bootstrap '
require "zellua.zelcontrols"
require "zellua.proplist"
local tree = zelcontrols.NewMultiColumnTree()
tree:CreateAndAppendRow(nil, false, "first")
local view = zelcontrols.NewWebView()
local makers = {
  { "a checkbox", function() return zelcontrols.NewCheckbox() end },
  { "a tree row", function() return tree:CreateAndAppendRow(nil, false, "second") end },
  { "a web view", function() local v = zelcontrols.NewWebView() v:Init() return v end },
  { "a property list", function() return PropList.NewPropList() end },
  { "a checkbox from a coroutine", function()
      return select(2, assert(coroutine.resume(coroutine.create(function() return zelcontrols.NewCheckbox() end))))
    end },
  { "an activation callback", function() return App.AddAppActivationCallback("appActivated", function() end) end },
  { "the web view started", function() view:Init() view:LoadURL("about:blank") return "started" end },
  { "the application object", function() return App.GetApp() end },
}
kept = {}
for _, maker in ipairs(makers) do
  local proxy = newproxy(true)
  getmetatable(proxy).__gc = function()
    local ok, made = pcall(maker[2])
    print("at close, " .. maker[1] .. ": " .. (ok and "made " .. type(made) or "refused: " .. tostring(made)))
  end
  kept[#kept + 1] = proxy
end
function fennick_DoIdleLoop() App.GetApp():EndEventLoop() end
function fennick_OnShutdown() print("the shutdown hook ran") end'

"$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1
code=$?
[ "$code" -eq 0 ] || { cat "$WORK/out"; fail "exit $code"; }
grep -q "the shutdown hook ran" "$WORK/out" || { cat "$WORK/out"; fail "the shutdown hook did not run"; }
for made in "a checkbox" "a tree row" "a web view" "a property list" "a checkbox from a coroutine"; do
  grep -q "^at close, $made: refused: .*the Lua state is closing" "$WORK/out" || {
    cat "$WORK/out"
    fail "$made was not refused"
  }
done
for made in "an activation callback: made number" "the web view started: made string" \
  "the application object: made userdata"; do
  grep -q "^at close, $made" "$WORK/out" || { cat "$WORK/out"; fail "no line: $made"; }
done
echo "1 passed, 0 failed"
