#!/usr/bin/env bash
# When the main thread does not come back from what it is doing after a quit request (a page
# script inside one long built-in call, a shutdown hook that loops once the request is taken up,
# a finaliser that loops while the state closes), the program ends by itself a few seconds later,
# saying on standard error what it was waiting for, with the status the signal gives; a second
# request while the main thread is held ends it at once. Each script says through a named pipe
# when it is where the request is to find it.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"

prelude="$SAY_LUA"'
function fennick_OnShutdown() print("the shutdown hook ran") io.stdout:flush() end
'
# A page that logs a line, then joins sixteen million empty strings in one call (a minute, where
# the engine looks at the time and the quit request only between instructions). It says it is
# there through its console line, which the host writes out with no Lua in between.
printf '%s' '<script>console.log("joining"); new Array(16000000).join("x")</script>' >"$WORK/join.html"
stuck_page='
require "zellua.zelcontrols"
view = zelcontrols.NewWebView()
view:Init()
view:LoadURL(os.getenv("GLIMMET_TEST_PAGE"))
say("ready")'
idle_once='function fennick_DoIdleLoop() fennick_DoIdleLoop = nil say("ready") end'

# wait_for_line <pattern> <what>: waits (up to a minute) for the program to write a line.
wait_for_line() {
  local _
  for _ in $(seq 600); do
    grep -q "$1" "$WORK/out" && return
    sleep 0.1
  done
  kill -s KILL "$PID"
  cat "$WORK/out"
  fail "$2"
}

# run_case <name> <signals> <status> <standard error line> <boot script> <line printed> <line not
# printed>: the signals (one, or two at once) go out once the script (or the page) is ready. Two
# sent at once may be handled in either order (the kernel may give one to another thread, which
# passes it on to the main thread while the main thread takes the other): the line and the status
# are given for the order sent, and stand for the other signal when the program names that one as
# the second request. The script's output is flushed as it prints, since the program does not end
# normally. An empty line is not looked for.
passed=0
run_case() {
  local name=$1 signals=$2 status=$3 line=$4 boot=$5 printed=$6 absent=$7 signal expected
  write_bootstrap "$prelude$boot"
  start_ready "$name: the script never said it was ready" GLIMMET_TEST_PAGE="$WORK/join.html"
  [ "$boot" != "$stuck_page" ] || wait_for_line "^Page console .*: joining$" "$name: the page never ran"
  for signal in $signals; do kill -s "$signal" "$PID"; done
  end_within 60 "$name"
  if [ "$signals" = "INT TERM" ] && grep -qF "quit requested again (SIGINT)" "$WORK/out"; then
    line=${line/(SIGTERM)/(SIGINT)} status=130
  fi
  for expected in "$line" "$printed"; do
    [ -z "$expected" ] || grep -qxF "$expected" "$WORK/out" ||
      { cat "$WORK/out"; fail "$name: no line \"$expected\" (exit $CODE)"; }
  done
  [ "$CODE" -eq "$status" ] || { cat "$WORK/out"; fail "$name: exit $CODE"; }
  if [ -n "$absent" ] && grep -qxF "$absent" "$WORK/out"; then
    cat "$WORK/out"
    fail "$name: the shutdown went on past where it was held"
  fi
  passed=$((passed + 1))
}

ending="and the main thread is still in"
page_work="the event loop's native work (such as a page script or a library call): ending the program now"
run_case "a page inside a long built-in call" TERM 143 \
  "Glimmet: quit requested (SIGTERM) 3 s ago, $ending $page_work" "$stuck_page" "" "the shutdown hook ran"
run_case "a second request while the page is held" "INT TERM" 143 \
  "Glimmet: quit requested again (SIGTERM), $ending $page_work" "$stuck_page" "" "the shutdown hook ran"
# The request is taken up before the shutdown hook runs: that same request does not interrupt it.
run_case "a shutdown hook that loops" INT 130 \
  "Glimmet: quit requested (SIGINT) 3 s ago, $ending the shutdown hook fennick_OnShutdown: ending the program now" \
  "$idle_once function fennick_OnShutdown() print('the shutdown hook runs') io.stdout:flush() while true do end end" \
  "the shutdown hook runs" "the shutdown hook ran"
# Lua runs finalisers with hooks off.
run_case "a finaliser that loops as the state closes" TERM 143 \
  "Glimmet: quit requested (SIGTERM) 3 s ago, $ending the close of the Lua state: ending the program now" \
  "$idle_once closing = newproxy(true) getmetatable(closing).__gc = function() while true do end end" \
  "the shutdown hook ran" ""
echo "$passed passed, 0 failed"
