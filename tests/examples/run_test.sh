#!/usr/bin/env bash
# The example run (scripts/run-examples.sh) on a copy of the built bundle, whose boot script is
# examples/bootstrap.lua: every example runs, none reports a Lua error, the web page's console
# line shows, the localisation example finds its keys, and the program ends by itself and exits 0
# (under the sanitizers of the test build, with nothing leaked).
set -u
. "$(dirname "$0")/../program/bundle_copy.sh"
copy_bundle "$1"
runner=$2
cd "$WORK"
GLIMMET_RUN_SECONDS=${GLIMMET_RUN_SECONDS:-60} "$runner" "$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1 || {
  cat "$WORK/out"
  fail "the example run failed"
}
grep -q "^Glimmet shuts down after " "$WORK/out" || { cat "$WORK/out"; fail "the examples' shutdown hook did not run"; }
grep -q "^Page console .*webview_page.html:[0-9]*: the page's script starts$" "$WORK/out" || {
  cat "$WORK/out"
  fail "the web page's console line was not shown"
}
# The localisation example's keys stand in the dictionary of every locale the bundle ships.
if grep -q "(not in the dictionary)" "$WORK/out"; then
  cat "$WORK/out"
  fail "the localisation example did not find its keys in the running locale's dictionary"
fi
if grep -q "gave up waiting for" "$WORK/out"; then
  cat "$WORK/out"
  fail "an example's wait was never over"
fi
echo "1 passed, 0 failed"
