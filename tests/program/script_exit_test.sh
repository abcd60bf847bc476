#!/usr/bin/env bash
# A script that ends the program itself with os.exit ends it with the status it gives, at once:
# from the boot script, and from the shutdown hook that a quit request began (the quit watchdog,
# which no one stops on that way out, neither holds the end nor ends it in its own way).
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"

# run_case <name> <boot script> <signal or ""> <status>: the script says "ready" where the request
# (if any) is to find it.
passed=0
run_case() {
  local name=$1 boot=$2 signal=$3 status=$4
  write_bootstrap "$SAY_LUA$boot"
  start_ready "$name: the script never said it was ready"
  [ -z "$signal" ] || kill -s "$signal" "$PID"
  end_within 60 "$name"
  [ "$CODE" -eq "$status" ] || { cat "$WORK/out"; fail "$name: exit $CODE"; }
  if grep -q "ending the program now" "$WORK/out"; then
    cat "$WORK/out"
    fail "$name: the watchdog ended the program"
  fi
  passed=$((passed + 1))
}

run_case "os.exit in the boot script" "say('ready') os.exit(3)" "" 3
run_case "os.exit in the shutdown hook after a quit request" \
  "function fennick_DoIdleLoop() fennick_DoIdleLoop = nil say('ready') end
   function fennick_OnShutdown() os.exit(4) end" TERM 4
echo "$passed passed, 0 failed"
