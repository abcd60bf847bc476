#!/usr/bin/env bash
# The program idles, and on SIGTERM or SIGINT runs its whole shutdown (the script's shutdown hook
# prints) and exits 0. The signal is sent once the boot script says from the event loop's first
# idle turn that the program is ready, through a named pipe.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
write_bootstrap '
local ready = os.getenv("GLIMMET_TEST_READY")
function fennick_DoIdleLoop()
  if ready then
    local pipe = assert(io.open(ready, "w"))
    pipe:write("ready\n")
    pipe:close()
    ready = nil
  end
end
function fennick_OnShutdown() print("the shutdown hook ran") end'

for signal in TERM INT; do
  start_ready "SIG$signal: the program never said it was ready"
  kill -s "$signal" "$PID"
  end_started
  if [ "$CODE" -ne 0 ] || ! grep -q "the shutdown hook ran" "$WORK/out"; then
    cat "$WORK/out"
    fail "SIG$signal: exit $CODE"
  fi
done
echo "1 passed, 0 failed"
