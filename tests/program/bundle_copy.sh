# Sourced by the program tests: a copy of the built bundle in a temporary folder of its own,
# with a boot script of the test's choosing, so that a test never changes the build tree that
# other tests run from.

# copy_bundle <built program>: sets BUILT_BUNDLE (the build tree's Glimmet.app), WORK (a
# temporary folder, removed on exit) and COPY (the copy's Contents folder), and gives the copy a
# home folder of its own for its preferences.
copy_bundle() {
  BUILT_BUNDLE=$(cd "$(dirname "$1")/../.." && pwd)
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/glimmet-program-XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  cp -a "$BUILT_BUNDLE" "$WORK/Glimmet.app"
  COPY=$WORK/Glimmet.app/Contents
  mkdir -p "$WORK/home"
  export HOME=$WORK/home
}

# write_bootstrap <Lua text>: the copy's boot script.
write_bootstrap() {
  printf '%s\n' "$1" >"$COPY/Resources/scripts/lua/bootstrap.lua"
}

# The Lua function say(text), for a boot script: writes a line to the pipe that start_ready
# waits on.
SAY_LUA='
local ready = os.getenv("GLIMMET_TEST_READY")
function say(text)
  local pipe = assert(io.open(ready, "w"))
  pipe:write(text, "\n")
  pipe:close()
end
'

# start_ready <what it waits for> [VAR=value ...]: starts the copy's program in the background
# with the environment given and GLIMMET_TEST_READY naming a pipe, and waits (up to a minute) until
# the boot script writes "ready" to that pipe; sets PID, and the program's output goes to
# $WORK/out. Fails the test when the program ends or never writes.
start_ready() {
  local what=$1 line= fifo=$WORK/ready
  shift
  [ -p "$fifo" ] || mkfifo "$fifo"
  # Opened for reading and writing, the pipe opens at once on both sides.
  exec 3<>"$fifo"
  env GLIMMET_TEST_READY="$fifo" "$@" "$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1 &
  PID=$!
  for _ in $(seq 60); do
    read -r -t 1 line <&3 && break
    kill -0 "$PID" 2>/dev/null || break
  done
  if [ "$line" != ready ]; then
    kill -s KILL "$PID" 2>/dev/null
    cat "$WORK/out"
    fail "$what"
  fi
}

# end_started: waits for the started program and closes the pipe; sets CODE to its exit status.
end_started() {
  wait "$PID"
  CODE=$?
  exec 3<&-
}

# end_within <seconds> <what>: waits until the started program ends by itself, and fails the test
# when it has not after that many seconds (a hang, not a slow end); then as end_started.
end_within() {
  local _
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PID" 2>/dev/null; then
    kill -s KILL "$PID" 2>/dev/null
    cat "$WORK/out"
    fail "$2: the program did not end"
  fi
  end_started
}

fail() {
  echo "$*"
  echo "0 passed, 1 failed"
  exit 1
}
