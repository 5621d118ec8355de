#!/usr/bin/env bash
# Fails when a layer includes a layer above it: the engine names nothing of the game, the game nothing of the
# executables, tools, tests or benchmarks. Lists every offending line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
check() {
  local layer=$1 pattern=$2
  if grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)/" "$layer"; then
    echo "check-includes: $layer/ includes from a layer above it (lines above)" >&2
    status=1
  fi
}
check engine 'game|app|tools|tests|bench'
check game 'app|tools|tests|bench'
exit $status
