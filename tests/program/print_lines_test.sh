#!/usr/bin/env bash
# With standard output and standard error on one pipe, each line a script prints arrives as it is
# printed, in order with the lines written to standard error between them: the boot script prints,
# writes to standard error, prints again, and then waits (blocked on a pipe of the test's) until
# the test has read all three; only then does the test let it end the event loop.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
write_bootstrap '
print("printed first")
io.stderr:write("written to standard error\n")
print("printed last")
assert(io.open(os.getenv("GLIMMET_TEST_GO"))):read("*l")
App.GetApp():EndEventLoop()'

mkfifo "$WORK/out.pipe" "$WORK/go"
GLIMMET_TEST_GO=$WORK/go "$COPY/MacOS/Glimmet" >"$WORK/out.pipe" 2>&1 &
PID=$!
exec 4<"$WORK/out.pipe"
# Opened for reading and writing, the go pipe opens at once, and the program's open for reading
# finds a writer however it ends.
exec 5<>"$WORK/go"
seen=()
while [ "${#seen[@]}" -lt 3 ]; do
  # A minute without a line only keeps a test whose program holds its lines back from hanging.
  IFS= read -r -t 60 line <&4 || {
    kill -s KILL "$PID" 2>/dev/null
    printf '%s\n' "${seen[@]}"
    fail "the lines did not arrive while the program was running"
  }
  case $line in "printed first" | "written to standard error" | "printed last") seen+=("$line") ;; esac
done
echo go >&5
cat <&4 >"$WORK/rest"
wait "$PID"
code=$?
exec 4<&- 5<&-
[ "$code" -eq 0 ] || {
  cat "$WORK/rest"
  fail "exit $code"
}
expected=("printed first" "written to standard error" "printed last")
[ "${seen[*]}" = "${expected[*]}" ] || fail "out of order: ${seen[*]}"
echo "1 passed, 0 failed"
