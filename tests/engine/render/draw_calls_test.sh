#!/usr/bin/env bash
# Runs the draw call test in Xvfb's software GL: draw_calls_test.sh TEST_BINARY. Exits 77 (skipped) without Xvfb.
# With INKFALL_GAME_PRELOAD set (CI's sanitizer pass) those libraries are preloaded into the test, as into the game.
set -euo pipefail
command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
LIBGL_ALWAYS_SOFTWARE=1 exec xvfb-run -a -s "-screen 0 640x640x24" \
  env ${INKFALL_GAME_PRELOAD:+"LD_PRELOAD=$INKFALL_GAME_PRELOAD"} "$1"
