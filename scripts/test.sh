#!/usr/bin/env bash
# Installs what is missing, builds everything with the development asserts compiled in and runs the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${INKFALL_BUILD_DIR:-$root/build}
jobs=${INKFALL_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKFALL_WARNINGS_AS_ERRORS=ON -DINKFALL_DEV_ASSERTS=ON >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
