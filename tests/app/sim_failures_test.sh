#!/usr/bin/env bash
# The simulator on bad input: broken content and a level that never starts end with exit 3 and a summary that
# says why; usage errors end with exit 2 and one line; progress that cannot be saved is not reported as saved.
#   sim_failures_test.sh <inkfall-sim> <content dir> <scratch dir> <store fixtures dir>
set -uo pipefail
sim=$1
content=$2
work=$3
fixtures=$4
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect CODE TEXT ARGS...: the exit code, and TEXT in the summary's "error" (code 3) or on stderr (code 2); code 0
# is a run with no error at all.
expect() {
  local code=$1 text=$2
  shift 2
  "$sim" "$@" --frames "${FRAMES:-120}" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ]; then fail "$* exited $got, not $code: $(cat "$work/err")"; return; fi
  if [ "$code" -eq 0 ]; then
    if grep -q '"error"' "$work/out"; then fail "$*: an error in $(cat "$work/out")"; fi
  elif [ "$code" -eq 3 ]; then
    grep -q "\"error\":\"[^\"]*$text" "$work/out" || fail "$*: no error naming '$text' in $(cat "$work/out")"
  else
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: not one line: $(cat "$work/err")"
    grep -q -- "$text" "$work/err" || fail "$*: '$text' not in $(cat "$work/err")"
  fi
}

# A copy of the content with one file replaced by BYTES (or by a folder, or by nothing).
damaged() {
  rm -rf "$work/content" && cp -r "$content" "$work/content"
  rm -rf "$work/content/$1"
  if [ "$2" = folder ]; then mkdir "$work/content/$1"; elif [ "$2" != missing ]; then printf '%s' "$2" >"$work/content/$1"; fi
}

expect 3 "Maps/level99" --content "$content" --level 99
for bytes in '{"kind": "templ' '' 'garbage' folder; do
  damaged Maps/level1.json "$bytes"
  expect 3 "level1" --content "$work/content" --level 1
  # The level is there and refused: saying it is missing would send the reader to the wrong problem.
  if [ "$bytes" != folder ] && grep -q '"error":"no level at' "$work/out"; then
    fail "a refused level1.json ($bytes) is reported as missing: $(cat "$work/out")"
  fi
done
damaged Characters/Ball.json '{"kind": "template", "root": {"components": 7}}'
FRAMES=900 expect 3 "Ball.json" --content "$work/content" --level 1 --solution
damaged Settings/layers.json '[1, 2'
expect 3 "layers.json" --content "$work/content" --level 1
damaged Maps/level1.json folder
expect 3 "level1" --content "$work/content" --level 1 --solution
# What the game needs only later in play (the first ball, the result screen, an effect, the shop) is missing
# before the first frame, not found out after a level that can never end.
for file in Characters/Ball.json GUI/main_ui.json Effects Materials/Py3DLine.json ui.json Shop/shop.json; do
  damaged "$file" missing
  expect 3 "$file" --content "$work/content" --level 1 --solution
done

# A copy of the content with the first match of a sed expression replaced in one file.
edited() {
  rm -rf "$work/content" && cp -r "$content" "$work/content"
  sed -i "0,/$2/s//$3/" "$work/content/$1"
}
# The shop's catalogue is content like any other: refused before play, not a game without a shop.
for change in '"price": 150/"price": -150' '"id": "ball_ruby"/"id": "ball_candy"' '"name": "Candy", "price": 0/"name": "Candy", "price": 5'; do
  edited Shop/shop.json "${change%%/*}" "${change#*/}"
  expect 3 "Shop/shop.json: /looks" --content "$work/content" --level 1
done
# The list of levels names levels to play: not none, not one without a file, not the race track.
for ids in '[]' '[1, 41, -1]' '[1, -1]' '[0]' '[0, 1]'; do
  edited Scenes/Game.json '"ValidLevelIds": \[[0-9, ]*\]' "\"ValidLevelIds\": $ids"
  expect 3 "Game.json: ValidLevelIds: expected" --content "$work/content"
done

# The number of boards is the boards the level has: a camera, a camera target and a tube each.
for change in 'level1 "smallLvNumber": 1/"smallLvNumber": 20/at most 3 boards' \
  'level1 "smallLvNumber": 1/"smallLvNumber": 2/none for board 2' \
  'level10 "smallLvNumber": 2/"smallLvNumber": 1/ExitTube_1.* is a board beyond'; do
  read -r level rest <<<"$change"
  IFS=/ read -r from to why <<<"$rest"
  edited "Maps/$level.json" "$from" "$to"
  expect 3 "smallLvNumber.*$why" --content "$work/content" --level "${level#level}"
done
# A solution stroke lies on its own board: a point far off it (a hint's ghost would dot the whole way) or a board the
# level does not have refuses the level.
for change in '"points": \[/"points": [[100000, 1], /points within 8' '"t": 0.3/"sublevel": 3, "t": 0.3/on board 3'; do
  edited Maps/level1.json "${change%%/*}" "$(cut -d/ -f2 <<<"$change")"
  expect 3 "solution\/0: expected .*${change##*/}" --content "$work/content" --level 1
done

# Doors and race tracks whose numbers would hang or exhaust the game are refused like a level's own.
for mult in 2147483647 -2147483648 1000 101 -101; do
  edited Maps/level10.json '"mult": [0-9]*' "\"mult\": $mult"
  expect 3 "expected mult from -100 to 100" --content "$work/content" --level 10 --solution
done
# A door of 0 or less gives nothing (a reducing one takes nothing): a door all the same.
for mult in 0 -1 -100; do
  edited Maps/level10.json '"mult": [0-9]*' "\"mult\": $mult"
  expect 0 "" --content "$work/content" --level 10 --solution
done
# A moving part that could never move is refused as one that moves backwards is.
for path in '[1, 2]' '[0, 0, 1]' '[3, 3, 3, 3]' '[]' none; do
  mover="{\"name\": \"Plank\", \"components\": [{\"type\": \"Mover\", \"path\": $path}]}"
  [ "$path" = none ] && mover='{"name": "Plank", "components": [{"type": "Mover", "speed": 1}]}'
  edited Maps/level1.json '"children": \[' "\"children\": [$mover, "
  expect 3 "children/0/components/0.*path" --content "$work/content" --level 1
done
for step in 0 -0.5 1e-9; do
  edited Maps/level0.json '"step": [0-9.]*' "\"step\": $step"
  expect 3 "expected step from 0.001 to 1" --content "$work/content" --race
done

expect 2 "--race is a board of its own" --content "$content" --race --level 5
expect 2 "--sketch is a board of its own" --content "$content" --sketch --level 2
printf '{"screen": [100000, 100000], "events": []}' >"$work/huge_screen.json"
"$sim" --content "$content" --input "$work/huge_screen.json" >/dev/null 2>"$work/err"
code=$?
[ "$code" -eq 2 ] || fail "a finger script's screen of 100000 x 100000 exited $code, not 2"
grep -q "inkfall-sim: .*/screen: expected \[width, height\] in whole pixels from 16 to 16384" "$work/err" ||
  fail "no reason for the script's screen in $(cat "$work/err")"
expect 2 "--seed takes a whole number from 0 to 18446744073709551615" --content "$content" --seed -1
# Every seed the window draws (any 64-bit number) replays.
"$sim" --content "$content" --level 1 --frames 1 --seed 18446744073709551615 >/dev/null 2>"$work/err" ||
  fail "the largest seed is refused: $(cat "$work/err")"
for program in "$sim" "$(dirname "$sim")/inkfall"; do
  "$program" --help >"$work/out" 2>&1 || fail "$program --help exited $?"
  grep -q "^usage: " "$work/out" || fail "$program --help printed no usage: $(cat "$work/out")"
done
window="$(dirname "$sim")/inkfall"
grep -q -- "--open pause|map|finished|shop|daily" <("$window" --help) || fail "the window's --help does not list --open"
# The levels' screens are not the boards': refused before any window opens (no display needed).
for board in race sketch; do
  DISPLAY= "$window" --open shop "--$board" >/dev/null 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "--open shop --$board exited $code, not 2: $(cat "$work/err")"
  grep -q -- "--open shows a screen of the levels; --$board is a board of its own" "$work/err" ||
    fail "--open shop --$board: no reason in $(cat "$work/err")"
done
expect 2 "--content needs a value" --content "" --level 1
expect 2 "--level is given twice" --content "$content" --level 1 --level 2
expect 2 "--solution is given twice" --content "$content" --solution --solution
for rate in 0 1001 60- -60 70-50 abc 6O; do
  expect 2 "a frame rate is N or MIN-MAX" --content "$content" --level 1 --fps "$rate"
done

# A data folder whose files cannot grow: the store finds at start that no write lands there and plays on in
# memory; the run says that its win was not kept, and the file still holds the level it held.
"$sim" --content "$content" --frames 1 --data-dir "$work/data" >/dev/null 2>&1
# The output goes through a pipe: the limit would stop it reaching a file too. The limit's signal is the game's
# to ignore, not the shell's.
(
  trap - XFSZ
  ulimit -f 0
  exec "$sim" --content "$content" --solution --until-settle --data-dir "$work/data"
) 2>&1 | cat >"$work/out"
code=${PIPESTATUS[0]}
[ "$code" -eq 3 ] || fail "a save that failed exited $code, not 3"
grep -q '"won":true' "$work/out" || fail "the level was not won: $(cat "$work/out")"
grep -q '"error":"progress could not be kept in [^"]*data' "$work/out" || fail "no save error in $(cat "$work/out")"
"$sim" --content "$content" --frames 1 --data-dir "$work/data" >"$work/out" 2>&1
grep -q '"progress_level":1' "$work/out" || fail "a win that was not kept reached the file: $(cat "$work/out")"

# A store that reads but refuses every write (its header names a newer format, and its index lost a row): set
# aside at start, its values kept in a fresh file, so that the level it held is played and the win saved.
rm -rf "$work/data" && mkdir -p "$work/data"
cp "$fixtures/read_only_index_row_missing.sqlite" "$work/data/progress.sqlite"
"$sim" --content "$content" --solution --until-settle --data-dir "$work/data" >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || fail "a store that refuses writes exited $code: $(cat "$work/err")"
grep -q '"level":4,"progress_level":5' "$work/out" || fail "the stored level 4 was not played and kept: $(cat "$work/out")"
grep -q "moved it to '$work/data/progress.sqlite.damaged'" "$work/err" || fail "no warning of the file set aside: $(cat "$work/err")"

[ "$failures" -eq 0 ]
