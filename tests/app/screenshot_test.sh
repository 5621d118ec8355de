#!/usr/bin/env bash
# Opens the game's real window under Xvfb on Mesa's software GL, draws level 1's bridge with a scripted finger,
# lets the balls roll, writes a screenshot and checks what is on it: a picture at all, the bar the stroke became,
# and the HUD's ink bar, filled on its left and spent on its right.
#
#   screenshot_test.sh INKFALL CONTENT_DIR WORK_DIR
#
# Exits 77 (skipped) when Xvfb or ImageMagick is missing.
set -euo pipefail
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
source "$(dirname "$0")/window_test_setup.sh"

# Level 1 seen at 540 x 960: the solution's bridge from the first ledge over the gap, in screen pixels (origin
# bottom-left), drawn at 5 pixels a frame once the camera has settled.
awk 'BEGIN {
  n = split("48.3 637.4 192.4 613.0 325.4 552.1", c, " ");
  t = 3.0; step = 1.0 / 60;
  printf "{\"screen\": [540, 960], \"events\": [\n";
  printf "  {\"t\": %.4f, \"finger\": 0, \"type\": \"down\", \"x\": %.1f, \"y\": %.1f}", t, c[1], c[2];
  for (i = 1; i + 3 <= n; i += 2) {
    x0 = c[i]; y0 = c[i + 1]; x1 = c[i + 2]; y1 = c[i + 3];
    k = int(sqrt((x1 - x0) ^ 2 + (y1 - y0) ^ 2) / 5);
    for (j = 1; j <= k; j++) {
      t += step;
      printf ",\n  {\"t\": %.4f, \"finger\": 0, \"type\": \"move\", \"x\": %.1f, \"y\": %.1f}", t, x0 + (x1 - x0) * j / k, y0 + (y1 - y0) * j / k;
    }
  }
  printf ",\n  {\"t\": %.4f, \"finger\": 0, \"type\": \"up\", \"x\": %.1f, \"y\": %.1f}\n]}\n", t + step, c[n - 1], c[n];
}' > "$dir/stroke.json"

shot="$dir/shot.png"
LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 1024x1024x24" \
  "${game_env[@]}" "$game" --content "$content" --data-dir "$dir/data" --level 1 --input "$dir/stroke.json" \
  --frames 420 --fixed-step --screenshot "$shot"

failures=0
check() {  # check DESCRIPTION AWK-CONDITION VALUES...
  local what=$1 condition=$2
  shift 2
  if echo "$@" | awk "{ exit !($condition) }"; then
    echo "ok: $what ($*)"
  else
    echo "FAILED: $what ($*)"
    failures=$((failures + 1))
  fi
}
# Mean r g b of a rectangle W x H at X, Y (top-left origin, as the file is).
mean() { convert "$shot" -crop "$1x$2+$3+$4" +repage -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:; }
darkest() { convert "$shot" -crop "$1x$2+$3+$4" +repage -colorspace Gray -format '%[fx:minima]' info:; }

check "the picture is the window's size" '$1 == 540 && $2 == 960' "$(convert "$shot" -format '%w %h' info:)"
check "the picture is not blank" '$1 > 0.05' "$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
# The stroke's bar, dark against the sky, midway along both of its pieces.
check "the bar lies along the first half of the stroke" '$1 < 0.3' "$(darkest 9 9 116 331)"
check "the bar lies along the second half of the stroke" '$1 < 0.3' "$(darkest 9 9 255 373)"
# The ink bar sits at the top: 210 x 32 pixels from (115, 35), its fill inset by 4. The stroke spent about
# half of the ink, so the fill is green on its left and the dark back shows on its right.
check "the ink bar is filled green on its left" '$2 > 0.55 && $2 > $1 + 0.15 && $2 > $3 + 0.15' "$(mean 30 12 149 45)"
check "the ink bar shows its dark back where the ink is spent" '$2 < 0.55 && $3 > $2 + 0.1' "$(mean 20 12 290 45)"

if [ "$failures" -gt 0 ]; then
  cp "$shot" "$work/screenshot-failed.png"
  echo "kept the screenshot as $work/screenshot-failed.png"
  exit 1
fi
