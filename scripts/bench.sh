#!/usr/bin/env bash
# Builds the program and the benchmarks in Release in build-bench/, runs the dictionary
# benchmarks (extra arguments go to them, for example --benchmark_filter=Lookup), then the
# start-up figures against the Lua interpreter (bench/startup.sh), then the UI figures
# (bench/ui.sh), then the idle program's wake-ups (bench/idle.sh), then what logging texts of
# megabytes costs the program's memory (bench/log_memory.sh). Every figure is printed beside its
# floor, measured in the same run, and their ratio; nothing is coloured unless the output is a
# terminal.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLIMMET_BENCH=ON -DGLIMMET_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target pembra_bench startup_timer duktape_call_bench idle_wakeups Glimmet
"$build/bench/pembra_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
echo
"$root/bench/startup.sh" "$build"
echo
"$root/bench/ui.sh" "$build"
echo
"$root/bench/idle.sh" "$build"
echo
"$root/bench/log_memory.sh" "$build"
