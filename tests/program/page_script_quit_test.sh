#!/usr/bin/env bash
# A web view's page runs scripts that never end, one after another; SIGTERM or SIGINT still ends
# the program at once (the shutdown hook prints, exit 0): the quit request interrupts the running
# script and every later one, where the scripts' time limit alone would take minutes. The signal
# is sent once the page says through the tunnel that its first endless script starts.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
scripts=
for _ in $(seq 100); do scripts="$scripts<script>for (;;) {}</script>"; done
printf '%s' "<script>nimbrel.callbackTunnel('ready'); for (;;) {}</script>$scripts" >"$WORK/endless.html"
write_bootstrap '
require "zellua.zelcontrols"
local ready = os.getenv("GLIMMET_TEST_READY")
view = zelcontrols.NewWebView()
view:Init()
view:NotifyOnJavaScriptTunnel(function(text)
  local pipe = assert(io.open(ready, "w"))
  pipe:write(text, "\n")
  pipe:close()
end)
view:LoadURL(os.getenv("GLIMMET_TEST_PAGE"))
function fennick_OnShutdown() print("the shutdown hook ran") end'

for signal in TERM INT; do
  start_ready "SIG$signal: the page never said it runs" GLIMMET_TEST_PAGE="$WORK/endless.html"
  kill -s "$signal" "$PID"
  # A minute, where the scripts' time limit alone would need several.
  end_within 60 "SIG$signal: the page's scripts still run"
  if [ "$CODE" -ne 0 ] || ! grep -q "the shutdown hook ran" "$WORK/out"; then
    cat "$WORK/out"
    fail "SIG$signal: exit $CODE"
  fi
done
echo "1 passed, 0 failed"
