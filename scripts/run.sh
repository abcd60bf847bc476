#!/usr/bin/env bash
# Installs the Debian packages that are missing, builds the bundle and runs the program on the
# example scripts (scripts/run-examples.sh), which end the program by themselves. Each stage
# prints one line; the build's own output is shown only when it fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp "${TMPDIR:-/tmp}/glimmet-build-XXXXXX")
trap 'rm -f "$log"' EXIT

# stage <what> <command...>: runs the command quietly; on failure shows its output and stops.
stage() {
  local what=$1
  shift
  echo "== $what"
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    echo "== $what failed" >&2
    exit 1
  fi
}

stage "installing the packages that are missing" "$root/scripts/install-deps.sh"
stage "configuring the build" cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMET_TESTS=OFF
stage "building the program" cmake --build "$root/build" -j"$(nproc)" --target Glimmet
echo "== running the examples"
"$root/scripts/run-examples.sh" "$root/build/Glimmet.app/Contents/MacOS/Glimmet"
