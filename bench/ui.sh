#!/usr/bin/env bash
# Times five operations of the UI bindings in the real program (a Release build), each beside a
# floor measured in the same run, and prints the figure, the floor and their ratio:
#  - sorting a tree of 100,000 rows by a Lua predicate comparing GetID, against table.sort of a
#    Lua array of the same row objects whose comparator makes two fresh userdata with a native
#    collector and calls the same predicate through pcall (the plain table.sort is printed too);
#  - GetRowById on an unchanged tree of 100,000 rows (no floor: its goal is a time);
#  - 1,000 GetRowById + RemoveRow pairs on a tree of 100,000 rows, against the same look-ups on an
#    unchanged tree plus the removal of the rows they found;
#  - a control method call (SetChecked), against string.len;
#  - a page's nimbrel.callbackTunnel round trip to a Lua handler that returns its argument,
#    against a native Duktape call with a string in and out (bench/duktape_call_bench, in the
#    engine's Duktape build) plus a protected Lua call of the same handler with the same text.
# The benchmark script (bench/ui.lua) runs as the boot script of a temporary copy of the bundle.
#   bench/ui.sh <build folder with Glimmet.app and bench/duktape_call_bench> [rounds, default 5]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -R "$build/Glimmet.app" "$work/bundle"
cp "$here/ui.lua" "$work/bundle/Contents/Resources/scripts/lua/bootstrap.lua"

text='a message through the tunnel: héllo ✓'
duktape_ns=$("$build/bench/duktape_call_bench" "$text" 200000 "$rounds")
colour=0
if [[ -t 1 ]]; then colour=1; fi
echo "medians of $rounds rounds; a native Duktape call with a string in and out: $duktape_ns ns"
UI_BENCH_ROUNDS=$rounds UI_BENCH_DUKTAPE_NS=$duktape_ns UI_BENCH_TEXT=$text UI_BENCH_COLOUR=$colour \
  "$work/bundle/Contents/MacOS/Glimmet"
