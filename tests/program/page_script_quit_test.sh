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

fifo=$WORK/ready
mkfifo "$fifo"
for signal in TERM INT; do
  # Opened for reading and writing, the pipe opens at once on both sides.
  exec 3<>"$fifo"
  GLIMMET_TEST_READY=$fifo GLIMMET_TEST_PAGE=$WORK/endless.html "$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1 &
  pid=$!
  line=
  for _ in $(seq 60); do
    read -r -t 1 line <&3 && break
    kill -0 "$pid" 2>/dev/null || break
  done
  if [ "$line" != ready ]; then
    kill -s KILL "$pid" 2>/dev/null
    cat "$WORK/out"
    fail "SIG$signal: the page never said it runs"
  fi
  kill -s "$signal" "$pid"
  # A minute, where the scripts' time limit alone would need several.
  for _ in $(seq 60); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -s KILL "$pid" 2>/dev/null
    cat "$WORK/out"
    fail "SIG$signal: the program still runs its page's scripts"
  fi
  wait "$pid"
  code=$?
  exec 3<&-
  if [ "$code" -ne 0 ] || ! grep -q "the shutdown hook ran" "$WORK/out"; then
    cat "$WORK/out"
    fail "SIG$signal: exit $code"
  fi
done
echo "1 passed, 0 failed"
