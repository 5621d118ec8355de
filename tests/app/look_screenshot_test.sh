#!/usr/bin/env bash
# A chosen ball skin is what the window draws: level 1 played by its own solution twice with the same seed, once
# in the starting look and once with the red "ball_ruby" bought and worn (set in the store beforehand), and the
# red ball pixels counted on each screenshot.
#
#   look_screenshot_test.sh INKFALL CONTENT_DIR WORK_DIR
#
# Exits 77 (skipped) when Xvfb or ImageMagick is missing.
set -euo pipefail
game=$1
content=$2
work=$3

command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }

mkdir -p "$work"
dir=$(mktemp -d "$work/look.XXXXXX")
trap 'rm -rf "$dir"' EXIT

red_pixels() {  # red_pixels NAME [KEY=VALUE...]: a screenshot of level 1 with those store values; its red pixels
  local name=$1
  shift
  mkdir -p "$dir/$name"
  python3 - "$dir/$name/progress.sqlite" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS int_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")
for pair in sys.argv[2:]:
    key, value = pair.split("=")
    db.execute("INSERT OR REPLACE INTO int_values VALUES (?, ?)", (key, int(value)))
db.commit()
PY
  LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$game" --content "$content" --data-dir "$dir/$name" --level 1 --solution --seed 5 \
    --frames 300 --fixed-step --screenshot "$dir/$name.png" >/dev/null 2>&1
  convert "$dir/$name.png" -fx '(r > 0.6 && g < 0.2 && b < 0.25) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}

plain=$(red_pixels starter)
ruby=$(red_pixels ruby LOOK_ball_ruby=1 WEAR_ball_ruby=1)
echo "red pixels: $plain in the starting look, $ruby in ruby"
if [ "$ruby" -gt 500 ] && [ "$ruby" -gt $((plain * 10 + 100)) ]; then
  echo "ok: the worn skin is drawn"
else
  echo "FAILED: the ruby skin does not show on the balls"
  exit 1
fi
