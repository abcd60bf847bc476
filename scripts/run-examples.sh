#!/usr/bin/env bash
# run-examples.sh <program>: runs the built program on the boot script of its bundle. The example
# boot script runs every example and ends the event loop by itself once the examples that wait on
# the event loop are done; the whole shutdown then runs and the program exits 0. The run fails
# (exit 1) when the program exits non-zero, when it reports a Lua error (a boot script that does
# not load or raises, or any error a callback drops), or when it has not ended after
# GLIMMET_RUN_SECONDS seconds (20 by default; it is then asked to quit, as a logout would).
set -uo pipefail
program=$1
output=$(mktemp "${TMPDIR:-/tmp}/glimmet-run-XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
timeout --signal=INT --kill-after=10 "${GLIMMET_RUN_SECONDS:-20}" "$program" 2>&1 | tee "$output" || status=${PIPESTATUS[0]}
if [ "$status" -eq 124 ]; then
  echo "run-examples: the program did not end by itself within ${GLIMMET_RUN_SECONDS:-20} s" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "run-examples: the program exited with $status" >&2
  exit 1
fi
if grep -q '^Lua error in ' "$output"; then
  echo "run-examples: the program reported Lua errors (above)" >&2
  exit 1
fi
