#!/usr/bin/env bash
# The editor in the window, driven by a finger script (editor_flow.py): a piece dragged from the palette and
# undone, PLAY, a win by the stroke the player draws, EDIT, SAVE and SHARE. The saved file is proven by those
# strokes, the code is printed, and the simulator plays that code to the same win as the saved file.
#
#   editor_window_test.sh INKFALL INKFALL_SIM CONTENT_DIR WORK_DIR FIRST_LEVEL
#
# Exits 77 (skipped) when Xvfb is missing.
set -euo pipefail
sim=$2
level=$5
set -- "$1" "$3" "$4"
source "$(dirname "$0")/window_test_setup.sh"

python3 "$(dirname "$0")/editor_flow.py" "$dir/flow.json"
cp "$level" "$dir/level.json"
LIBGL_ALWAYS_SOFTWARE=1 timeout 240 xvfb-run -a -s "-screen 0 640x960x24" "${game_env[@]}" "$game" --content "$content" \
  --data-dir "$dir/data" --edit "$dir/level.json" --input "$dir/flow.json" --fixed-step \
  --frames 2900 --screenshot "$dir/editor.png" >"$dir/out.txt" 2>"$dir/err.txt" || {
  echo "FAILED: the window exited with $?"; cat "$dir/err.txt"; exit 1; }

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
code=$(grep -E '^L[A-Za-z0-9_-]+$' "$dir/out.txt" | tail -1 || true)
[ -n "$code" ] || fail "SHARE printed no code: $(cat "$dir/out.txt" "$dir/err.txt")"
# The win recorded the player's stroke, which starts where the script's finger went down.
python3 - "$dir/level.json" <<'PY' || fail "the saved level is not the one won by the player's stroke"
import json, sys
level = json.load(open(sys.argv[1]))
strokes = level["solution"]
assert len(strokes) == 1 and abs(strokes[0]["points"][0][0] + 0.6) < 0.05, strokes
assert sum(c["name"].startswith("Ledge_") for c in level["root"]["children"]) == 2, "the undone ledge was kept"
PY
if [ -n "$code" ]; then
  from_code=$("$sim" --content "$content" --code "$code" --solution --until-settle 2>/dev/null | tail -1)
  from_file=$("$sim" --content "$content" --level-file "$dir/level.json" --solution --until-settle 2>/dev/null | tail -1)
  [ "$from_code" = "$from_file" ] || fail "the code plays otherwise than the saved file: $from_code / $from_file"
  grep -q '"won":true' <<<"$from_code" || fail "the shared code does not win: $from_code"
fi
[ "$failures" -eq 0 ] || exit 1
echo "the editor's window flow made, won, saved and shared the level"
