#!/usr/bin/env bash
# What logging texts of megabytes costs the real program (a Release build): the growth of its
# peak resident memory over the boot script's start, and what it still holds once the logging
# object is released and garbage collected, in three cases:
#   console lines   a web page logs 100 distinct lines of 10 MB (console.log);
#   same page       the same page building the same strings without logging them, the page's own
#                   cost, for comparison;
#   Lua errors      a checkbox's change callback raises 5,000 distinct messages of 100 KB.
# Each case is the boot script of a fresh copy of the bundle; medians of the rounds.
#   bench/log_memory.sh <build folder with Glimmet.app> [rounds, default 3]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$build/Glimmet.app" "$work/bundle"
boot=$work/bundle/Contents/Resources/scripts/lua/bootstrap.lua

# The page's script: a string of exactly 10 MB, then 100 distinct lines made of it.
build_string="var s = 'x'; while (s.length < 10485760) s += s; s = s.substring(0, 10485760);"
cat >"$work/log.html" <<EOF
<script>$build_string for (var i = 0; i < 100; i++) console.log(i + ':' + s); s = null;</script>
EOF
cat >"$work/quiet.html" <<EOF
<script>$build_string for (var i = 0; i < 100; i++) { var t = i + ':' + s; t = null; } s = null;</script>
EOF

# run <case> <page or empty>: one round; prints "<peak growth> <growth after release>" in MB.
run() {
  cat >"$boot" <<EOF
require "zellua.zelcontrols"
require "zellua.luaTestingSupport"
local function megabytes(field)
  local status = assert(io.open("/proc/self/status")):read("*a")
  return tonumber(status:match(field .. ":%s*(%d+)")) / 1024
end
collectgarbage("collect")
local base = megabytes("VmRSS")
local held
if "$1" == "errors" then
  held = zelcontrols.NewCheckbox()
  local big, count = string.rep("x", 100 * 1024), 0
  held:NotifyWhenChanged(function() count = count + 1 error(count .. big, 0) end)
  for _ = 1, 5000 do luaTestingSupport.SendControlValueChangeMessage(held) end
else
  held = zelcontrols.NewWebView()
  held:Init()
  held:LoadURL("$2")
end
local turns = 0
function fennick_DoIdleLoop()
  turns = turns + 1
  if turns == 400 then
    held = nil
    collectgarbage("collect")
    collectgarbage("collect")
  elseif turns == 800 then
    collectgarbage("collect")
    print(string.format("figures %.0f %.0f", megabytes("VmHWM") - base, megabytes("VmRSS") - base))
    App.GetApp():EndEventLoop()
  end
end
EOF
  "$work/bundle/Contents/MacOS/Glimmet" 2>/dev/null | sed -n 's/^figures //p'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "growth of the peak resident memory, and what is still held after release (MB, medians of $rounds)"
for case in "console lines:console:$work/log.html" "same page:console:$work/quiet.html" "Lua errors:errors:"; do
  IFS=: read -r name kind page <<<"$case"
  figures=$(for _ in $(seq "$rounds"); do run "$kind" "$page"; done)
  peak=$(cut -d' ' -f1 <<<"$figures" | median)
  after=$(cut -d' ' -f2 <<<"$figures" | median)
  printf '%-14s peak +%s MB, after release +%s MB\n' "$name" "$peak" "$after"
done
