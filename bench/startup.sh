#!/usr/bin/env bash
# The start-up figures of the real program (a Release build), each against its floor, measured in
# the same paired runs (bench/startup_timer):
#   start-up            the program from its start to its first idle turn and back out, with a
#                       one-line boot script, against the Lua 5.1 interpreter that loads LuaSocket
#                       and LuaSec and runs nothing (lua5.1 -l socket -l ssl -e '');
#   with dictionary     the same program with a generated dictionary of 20,000 realistic entries
#                       as UTF-8 text (3.2 MB) for its running locale, against the same interpreter;
#   peak memory         the program's peak resident memory with the one-line boot script, against
#                       the interpreter's;
#   dictionary memory   what that dictionary adds to the program's peak, against the size of the
#                       dictionary file.
# The two copies of the bundle differ only in the running locale's dictionary. Times are medians
# (with the 10th and 90th percentiles), memory the median peak, ratios those of the medians.
#   bench/startup.sh <build folder with Glimmet.app and bench/> [rounds, default 60]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for variant in example generated; do
  cp -R "$build/Glimmet.app" "$work/$variant"
  printf '%s\n' 'function fennick_DoIdleLoop() App.GetApp():EndEventLoop() end' \
    >"$work/$variant/Contents/Resources/scripts/lua/bootstrap.lua"
done

# The running locale, as the program itself reports it.
probe="$work/example/Contents/Resources/scripts/lua/bootstrap.lua"
cp "$probe" "$work/bootstrap.lua"
printf '%s\n' 'print("locale=" .. require("VyAppUtils").GetRunningLocale())' \
  'function fennick_DoIdleLoop() App.GetApp():EndEventLoop() end' >"$probe"
locale=$("$work/example/Contents/MacOS/Glimmet" | sed -n 's/^locale=//p')
cp "$work/bootstrap.lua" "$probe"
dictionary="$work/generated/Contents/Resources/$locale/quillet/veyra_dictionary.dat"
mkdir -p "$(dirname "$dictionary")"
"$build/bench/pembra_bench" --write_dictionary=text-utf8:"$dictionary"
dictionary_bytes=$(stat -c %s "$dictionary")
echo "running locale $locale; dictionary $dictionary_bytes bytes; $rounds paired rounds"

"$build/bench/startup_timer" "$rounds" \
  program "$work/example/Contents/MacOS/Glimmet" -- \
  dictionary "$work/generated/Contents/MacOS/Glimmet" -- \
  interpreter lua5.1 -l socket -l ssl -e '' >"$work/figures"

awk -v bytes="$dictionary_bytes" -v interpreter="lua5.1 -l socket -l ssl -e ''" '
  { median[$1] = $2; low[$1] = $3; high[$1] = $4; peak[$1] = $5 }
  function time(name) { return sprintf("%.2f ms (%.2f..%.2f)", median[name], low[name], high[name]) }
  function row(figure, value, floor, ratio, goal) {
    printf "%-34s %-26s %-26s %6.2fx  %s\n", figure, value, floor, ratio, goal
  }
  END {
    printf "%-34s %-26s %-26s %7s  %s\n", "figure", "program", "floor", "ratio", "goal"
    row("start-up, one-line boot script", time("program"), time("interpreter"),
        median["program"] / median["interpreter"], "<= 1.4")
    row("start-up with the dictionary", time("dictionary"), time("interpreter"),
        median["dictionary"] / median["interpreter"], "<= 2.0")
    row("peak memory, one-line boot script", sprintf("%.0f kB", peak["program"]),
        sprintf("%.0f kB", peak["interpreter"]), peak["program"] / peak["interpreter"], "<= 2.0")
    extra = peak["dictionary"] - peak["program"]
    row("extra peak memory, dictionary", sprintf("%+.0f kB", extra), sprintf("%.0f kB (file)", bytes / 1024),
        extra / (bytes / 1024), "<= 1.5")
    print "the interpreter: " interpreter
  }' "$work/figures"
