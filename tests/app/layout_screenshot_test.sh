#!/usr/bin/env bash
# The interface in the real window at three sizes (portrait, landscape, the smallest), on level 1's win screen
# under the level's own solution: the window describes where its pieces are, and no two overlap and none leaves
# the screen. Rectangles, not pixels; the screenshots are kept in WORK_DIR for a look. (In play, and at more
# sizes, the same check runs headless: InterfaceLayout in app_tests.)
#
#   layout_screenshot_test.sh INKFALL CONTENT_DIR WORK_DIR
#
# Exits 77 (skipped) when Xvfb is missing.
set -euo pipefail
source "$(dirname "$0")/window_test_setup.sh"

# One window per size, side by side; each writes its layout on the win screen, after the entrance.
for size in 540x960 1280x720 300x400; do
  LIBGL_ALWAYS_SOFTWARE=1 timeout 200 xvfb-run -a -s "-screen 0 1400x1400x24" \
    "${game_env[@]}" "$game" --content "$content" --data-dir "$dir/data-$size" --level 1 --solution --seed 1 --fixed-step \
    --screen "$size" --frames 1150 --screenshot "$work/layout-$size.png" --layout "$dir/$size.json" 2>/dev/null &
done
wait

failures=0
for size in 540x960 1280x720 300x400; do
  if grep -q '"problems":\[\]' "$dir/$size.json" && grep -q '"OneButton"' "$dir/$size.json"; then
    echo "ok: $size"
  else
    echo "FAILED: $size: $(cat "$dir/$size.json" 2>/dev/null || echo no layout written)"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
