#!/usr/bin/env bash
# Installs what is missing, builds everything with the development asserts compiled in and runs the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${INKFALL_BUILD_DIR:-$root/build}
jobs=${INKFALL_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKFALL_WARNINGS_AS_ERRORS=ON -DINKFALL_DEV_ASSERTS=ON >/dev/null
started=$SECONDS
cmake --build "$build" -j"$jobs"
echo "test.sh: built in $((SECONDS - started)) s"
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@" || status=$?
echo "test.sh: the suite ran in $((SECONDS - started)) s"
exit $status
