#!/usr/bin/env bash
# The window's own clock and random source, under Xvfb on Mesa's software GL: each launch draws a new seed from
# the clock unless --seed gives one, and every frame's game time is the real time of the frame before (at most
# 0.1 s), as --log-frames writes it.
#
#   window_test.sh INKFALL CONTENT_DIR WORK_DIR
#
# Exits 77 (skipped) when Xvfb is missing.
set -euo pipefail
source "$(dirname "$0")/window_test_setup.sh"

run() {  # run NAME ARGS...: the window for 30 frames; its stderr in $dir/NAME.err
  local name=$1
  shift
  LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 640x960x24" \
    "${game_env[@]}" "$game" --content "$content" --data-dir "$dir/data-$name" --level 1 --frames 30 "$@" 2>"$dir/$name.err"
}
seed_of() { sed -n 's/^inkfall: seed \([0-9]*\)$/\1/p' "$dir/$1.err"; }

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

run first --log-frames "$dir/frames.csv"
run second
run given --seed 12345
run replay --seed "$(seed_of first)"
run logged --log "$dir/game.log"
run verbose --verbose
[ -n "$(seed_of first)" ] || fail "the window names its seed ($(cat "$dir/first.err"))"
[ "$(seed_of first)" != "$(seed_of second)" ] || fail "two launches drew the same seed $(seed_of first)"
[ "$(seed_of given)" = 12345 ] || fail "--seed 12345 gave seed '$(seed_of given)'"
[ "$(seed_of replay)" = "$(seed_of first)" ] || fail "the seed the window drew does not replay: $(cat "$dir/replay.err")"
# The console holds warnings and errors; the game's info and debug lines go to the log file, or to the console
# with --verbose.
! grep -q '^\[\(info\|debug\)\]' "$dir/first.err" || fail "info lines on the console: $(cat "$dir/first.err")"
! grep -q '^\[\(info\|debug\)\]' "$dir/logged.err" || fail "info lines beside the log file: $(cat "$dir/logged.err")"
grep -q '^\[info\] ' "$dir/game.log" || fail "the log file holds no info line"
grep -q '^\[info\] ' "$dir/verbose.err" || fail "--verbose shows no info line: $(cat "$dir/verbose.err")"

# A data folder that cannot be used (a file stands in its way): the level plays with its progress in memory, and
# the exit says that nothing was kept, as the simulator's does.
echo "in the way" >"$dir/blocked"
set +e
LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 640x960x24" \
  "${game_env[@]}" "$game" --content "$content" --data-dir "$dir/blocked/data" --level 1 --frames 30 2>"$dir/blocked.err"
code=$?
set -e
[ "$code" -eq 3 ] || fail "an unusable data folder exited $code, not 3: $(cat "$dir/blocked.err")"
grep -q "^inkfall: progress could not be kept in '$dir/blocked/data'" "$dir/blocked.err" ||
  fail "no line saying the progress was not kept: $(cat "$dir/blocked.err")"

[ "$(head -1 "$dir/frames.csv")" = "frame,frame_ms,fps,game_delta_s" ] || fail "the frame log's header"
[ "$(tail -n +2 "$dir/frames.csv" | grep -vc '^#')" -eq 30 ] || fail "the frame log has one line per frame"
grep -Eq '^# first frame presented [0-9.]+ ms after start$' "$dir/frames.csv" || fail "the frame log's first-frame time"
# The first frame plays 1/60 s; every later one the measured time of the one before, at most 0.1 s.
grep -v '^#' "$dir/frames.csv" | awk -F, 'NR == 2 && ($4 < 0.0166 || $4 > 0.0167) { print "frame 1 played " $4 " s"; bad = 1 }
         NR > 2 { want = $2 / 1000; if (want > 0.1) want = 0.1;
                  if ($4 - want > 1e-4 || want - $4 > 1e-4) { print "frame " $1 " took " $2 " ms, played " $4 " s"; bad = 1 } }
         END { exit bad }' || fail "game time follows the measured frame time"

if [ "$failures" -gt 0 ]; then
  cat "$dir/frames.csv"
  exit 1
fi
echo "ok: seeds $(seed_of first), $(seed_of second), $(seed_of given); frame times follow the clock"
