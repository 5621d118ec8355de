#!/usr/bin/env bash
# Fails when a file includes from a layer above it, listing every offending line:
# - the engine names nothing of the game, the game nothing of the executables, tools, tests or benchmarks;
# - inside game/ the folders are ordered core < game < economy < course, drawing < runner < ui < boot < editor: a
#   folder includes its own headers and those of folders below it, never one beside it or above it;
# - only the engine (and the engine's own tests) include Box2D or SDL.
# With a folder argument it checks that tree instead of this one (tests plant includes in a copy).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
sources() { find "$@" \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -type f 2>/dev/null | sort; }

check() {
  local layer=$1 pattern=$2
  [ -d "$layer" ] || return 0
  if grep -rnE --include='*.h' --include='*.cpp' "$include[\"<]($pattern)/" "$layer"; then
    echo "check-includes: $layer/ includes from a layer above it (lines above)" >&2
    status=1
  fi
}
check engine 'game|app|tools|tests|bench'
check game 'app|tools|tests|bench'

# Each game folder's rank: a file may include its own folder and folders of a lower rank.
order='core=0 game=1 economy=2 course=3 drawing=3 runner=4 ui=5 boot=6 editor=7'
if [ -d game ]; then
  if ! sources game | xargs -r awk -v order="$order" '
      BEGIN { n = split(order, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] } }
      FNR == 1 {
        split(FILENAME, parts, "/"); folder = parts[2]
        if (length(parts) < 3) { print "check-includes: " FILENAME " sits in game/ itself; it belongs in one of its folders" > "/dev/stderr"; bad = 1 }
        else if (!(folder in rank)) { print "check-includes: " FILENAME " is in game/" folder "/, which has no place in the folder order" > "/dev/stderr"; bad = 1 }
      }
      /^[[:space:]]*#[[:space:]]*include[[:space:]]*"game\// && (folder in rank) {
        match($0, /"game\/[^\/"]+\//); target = substr($0, RSTART + 6, RLENGTH - 7)
        if (target != folder && !(target in rank && rank[target] < rank[folder])) {
          print FILENAME ":" FNR ": " $0
          print "check-includes: game/" folder "/ may not include game/" target "/ (order: core < game < economy < course, drawing < runner < ui < boot < editor)" > "/dev/stderr"
          bad = 1
        }
      }
      END { exit bad }'; then
    status=1
  fi
fi

# Box2D and SDL belong to the engine's physics, window and renderer.
for file in $(sources app game tools tests bench); do
  case $file in tests/engine/*) continue ;; esac
  if grep -nE "$include<(box2d/|SDL)" "$file" | sed "s|^|$file:|" | grep .; then
    echo "check-includes: $file includes Box2D or SDL, which only the engine may (lines above)" >&2
    status=1
  fi
done
exit $status
