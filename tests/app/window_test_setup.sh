# Sourced by the window tests, after `set -euo pipefail`: takes INKFALL CONTENT_DIR WORK_DIR into $game, $content
# and $work, exits 77 (skipped) without Xvfb, and makes the scratch folder $dir, removed on exit. The game runs as
# "${game_env[@]}" "$game" ...: with INKFALL_GAME_PRELOAD set (CI's sanitizer pass), it preloads those libraries
# into the game alone.
game=$1
content=$2
work=$3

command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
mkdir -p "$work"
dir=$(mktemp -d "$work/$(basename "$0" .sh).XXXXXX")
trap 'rm -rf "$dir"' EXIT
game_env=(env ${INKFALL_GAME_PRELOAD:+"LD_PRELOAD=$INKFALL_GAME_PRELOAD"})
