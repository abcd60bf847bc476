#!/usr/bin/env bash
# The idle figure of the real program (a Release build): how often a second the program wakes up
# while it idles with an empty idle hook, against its floor, measured over the same seconds: the
# web engine's pump timer, which the design keeps running every 20 ms (a thread of
# bench/idle_wakeups that wakes on that schedule and does nothing else, about 50 a second). A
# wake-up is a voluntary context switch of any of the program's threads. Each round watches both
# for the seconds given; the figures are the medians of the rounds.
#   bench/idle.sh <build folder with Glimmet.app and bench/idle_wakeups> [rounds, default 3] [seconds, default 10]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-3}
seconds=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -R "$build/Glimmet.app" "$work/bundle"
printf '%s\n' 'function fennick_DoIdleLoop() end' >"$work/bundle/Contents/Resources/scripts/lua/bootstrap.lua"

for ((round = 0; round < rounds; ++round)); do
  "$build/bench/idle_wakeups" "$seconds" "$work/bundle/Contents/MacOS/Glimmet"
done >"$work/figures"

# The median of the numbers in one column of the figures.
median() {
  cut -d' ' -f"$1" "$work/figures" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
program=$(median 1)
floor=$(median 2)
cpu=$(median 3)
printf '%-34s %-26s %-26s %7s  %s\n' figure program floor ratio goal
printf '%-34s %-26s %-26s %6.2fx  %s\n' "idle wake-ups a second" "$program ($cpu % of a core)" \
  "$floor (20 ms pump)" "$(awk -v p="$program" -v f="$floor" 'BEGIN { print p / f }')" "<= 1.1"
echo "medians of $rounds rounds of $seconds s, the program with an empty idle hook"
