#!/usr/bin/env bash
# A boot script that does not load, or raises, is reported by its full path and message; the
# program still starts (externalinit still runs, and here ends the event loop) and ends, and the
# example run (scripts/run-examples.sh) fails for it.
set -u
. "$(dirname "$0")/bundle_copy.sh"
copy_bundle "$1"
runner=$2
boot=$COPY/Resources/scripts/lua/bootstrap.lua
mkdir -p "$COPY/scripts"
echo '-- marks externalinit as present' >"$COPY/scripts/externalinit.lua"
echo 'App.GetApp():EndEventLoop()' >"$COPY/Resources/scripts/lua/externalinit.lua"
for script in 'this is not Lua (' 'error("boot went wrong")'; do
  write_bootstrap "$script"
  GLIMMET_RUN_SECONDS=60 "$runner" "$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1 && {
    cat "$WORK/out"
    fail "the run succeeded for: $script"
  }
  grep -q "^Lua error in the boot script $boot: " "$WORK/out" || {
    cat "$WORK/out"
    fail "no report naming $boot for: $script"
  }
  grep -q "did not end by itself" "$WORK/out" && {
    cat "$WORK/out"
    fail "start-up did not go on after: $script"
  }
done
write_bootstrap '-- nothing wrong here'
GLIMMET_RUN_SECONDS=60 "$runner" "$COPY/MacOS/Glimmet" >"$WORK/out" 2>&1 || {
  cat "$WORK/out"
  fail "a sound boot script failed the run"
}
echo "1 passed, 0 failed"
