#!/usr/bin/env bash
# A quit request (SIGTERM or SIGINT) interrupts the Lua that runs when it comes, wherever it runs
# (the boot scripts, `sleep`, the idle hook, a callback), even a script that catches the error to
# run on; the quit is reported once, with the phase it came in, and not as a script fault; what is
# left of start-up is left out; then the whole shutdown runs: the shutdown hook, the state's close,
# exit status 0. A second request interrupts a shutdown hook that loops, and the state still
# closes. Each script says through a named pipe when it is where the request is to find it.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
mkdir -p "$COPY/scripts"
echo '-- marks externalinit as present' >"$COPY/scripts/externalinit.lua"

# Every boot script starts with this: say() writes a line to the test's pipe; the shutdown hook and
# the close of the state print.
prelude="$SAY_LUA"'
function fennick_OnShutdown() print("the shutdown hook ran") end
closing = newproxy(true)
getmetatable(closing).__gc = function() print("the state closed") end
'
page='<script>nimbrel.callbackTunnel("ready")</script>'
printf '%s' "$page" >"$WORK/tunnel.html"
web_view='
require "zellua.zelcontrols"
view = zelcontrols.NewWebView()
view:Init()
view:NotifyOnJavaScriptTunnel(function() say("ready") while true do end end)
view:LoadURL(os.getenv("GLIMMET_TEST_PAGE"))'

# run_case <name> <signal> <phase reported> <boot script> <externalinit.lua> [<shutdown hook>]:
# the script says "ready" where the request is to find it. With a shutdown hook (which says
# "shutdown" when it starts), a second request of the same signal is sent once it has.
passed=0
run_case() {
  local name=$1 signal=$2 phase=$3 boot=$4 external=$5 shutdown=${6-} line=
  write_bootstrap "$prelude$boot"
  [ -n "$shutdown" ] && printf '%s\n' "function fennick_OnShutdown() $shutdown end" >>"$COPY/Resources/scripts/lua/bootstrap.lua"
  printf '%s\n' "$external" >"$COPY/Resources/scripts/lua/externalinit.lua"
  start_ready "$name: the script never said it was ready" GLIMMET_TEST_PAGE="$WORK/tunnel.html"
  kill -s "$signal" "$PID"
  if [ -n "$shutdown" ]; then
    read -r -t 60 line <&3
    [ "$line" = shutdown ] || { kill -s KILL "$PID"; cat "$WORK/out"; fail "$name: the shutdown hook never started"; }
    kill -s "$signal" "$PID"
  fi
  end_within 60 "$name"
  local report="Glimmet: quit requested (SIG$signal) during $phase; the running Lua was interrupted"
  [ -n "$shutdown" ] && report="Glimmet: quit requested again (SIG$signal) during the shutdown hook fennick_OnShutdown; the running Lua was interrupted"
  local expected
  for expected in "$report" "the state closed"; do
    grep -qxF "$expected" "$WORK/out" || { cat "$WORK/out"; fail "$name: no line \"$expected\" (exit $CODE)"; }
  done
  [ -n "$shutdown" ] || grep -qxF "the shutdown hook ran" "$WORK/out" || { cat "$WORK/out"; fail "$name: the shutdown hook did not run"; }
  [ "$CODE" -eq 0 ] || { cat "$WORK/out"; fail "$name: exit $CODE"; }
  [ "$(grep -c '^Glimmet: quit requested' "$WORK/out")" -eq "$([ -n "$shutdown" ] && echo 2 || echo 1)" ] ||
    { cat "$WORK/out"; fail "$name: the quit is not reported once per request"; }
  if grep -q "Lua error\|externalinit ran\|the event loop ran" "$WORK/out"; then
    cat "$WORK/out"
    fail "$name: the interruption was reported as a fault, or start-up went on"
  fi
  passed=$((passed + 1))
}

boot_phase="the boot script bootstrap.lua"
not_reached='print("externalinit ran")'
late_loop='function fennick_DoIdleLoop() print("the event loop ran") App.GetApp():EndEventLoop() end'
run_case "a loop in the boot script" TERM "$boot_phase" "$late_loop say('ready') while true do end" "$not_reached"
run_case "sleep in the boot script" INT "$boot_phase" "$late_loop say('ready') sleep(30)" "$not_reached"
run_case "a loop that catches the error" TERM "$boot_phase" \
  "$late_loop say('ready') while true do pcall(function() while true do end end) end" "$not_reached"
run_case "an error handler that loops" INT "$boot_phase" \
  "$late_loop say('ready') while true do xpcall(function() while true do end end, function() while true do end end) end" \
  "$not_reached"
run_case "a loop in externalinit" TERM "the boot script externalinit.lua" "$late_loop" "say('ready') while true do end"
run_case "a loop in the idle hook" INT "the idle hook fennick_DoIdleLoop" \
  "function fennick_DoIdleLoop() say('ready') while true do end end" ""
run_case "a loop in a callback" TERM "a Lua callback of the event loop" "$web_view" ""
run_case "a shutdown hook that loops" INT "the event loop" \
  "function fennick_DoIdleLoop() fennick_DoIdleLoop = nil say('ready') end" "" \
  "say('shutdown') while true do end"
# The page script a shutdown hook runs is not stopped by the request that ended the loop, but by one
# made while it runs.
page_in_shutdown='
require "zellua.zelcontrols"
view = zelcontrols.NewWebView()
view:Init()
view:LoadURL(os.getenv("GLIMMET_TEST_PAGE"))
function fennick_DoIdleLoop() fennick_DoIdleLoop = nil say("ready") end'
run_case "a page script of the shutdown hook that loops" TERM "the event loop" "$page_in_shutdown" "" \
  "print(view:RunJavaScript(\"'a page script of the shutdown hook ran'\")) say('shutdown') view:RunJavaScript('while(true){}') print('the page script was stopped')"
grep -qxF "a page script of the shutdown hook ran" "$WORK/out" || { cat "$WORK/out"; fail "the shutdown hook's first page script did not run"; }
echo "$passed passed, 0 failed"
