#!/usr/bin/env bash
# Two simulators at once on one data folder, each winning a level: the stored gold is the first total plus both
# rewards. A game that wrote back the total it read at start would lose the other's reward.
#   two_games_one_folder_test.sh <inkfall-sim> <content dir> <scratch dir>
set -uo pipefail
sim=$1
content=$2
work=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
stored_gold() {
  python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("SELECT value FROM int_values WHERE key = ?", ("GOLD",)).fetchone()[0])' "$1"
}
summary_gold() { sed -n 's/.*"gold":\([0-9]*\).*/\1/p' "$1"; }

for trial in 1 2 3; do
  rm -rf "$work" && mkdir -p "$work/data"
  "$sim" --content "$content" --level 1 --frames 1 --data-dir "$work/data" >/dev/null 2>&1
  python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO int_values (key, value) VALUES (?, ?)", ("GOLD", 1000))
db.commit()' "$work/data/progress.sqlite"
  "$sim" --content "$content" --level 1 --solution --until-settle --data-dir "$work/data" >"$work/one" 2>/dev/null &
  first=$!
  "$sim" --content "$content" --level 2 --solution --until-settle --data-dir "$work/data" >"$work/two" 2>/dev/null &
  second=$!
  wait "$first" || fail "trial $trial: level 1 exited $?: $(cat "$work/one")"
  wait "$second" || fail "trial $trial: level 2 exited $?: $(cat "$work/two")"
  one=$(summary_gold "$work/one")
  two=$(summary_gold "$work/two")
  [ -n "$one" ] && [ "$one" -gt 0 ] && [ -n "$two" ] && [ "$two" -gt 0 ] || fail "trial $trial: a level paid nothing"
  want=$((1000 + ${one:-0} + ${two:-0}))
  got=$(stored_gold "$work/data/progress.sqlite")
  [ "$got" = "$want" ] || fail "trial $trial: $got gold stored, not 1000 + $one + $two = $want"
done
[ "$failures" -eq 0 ] && echo "ok: 1000 + $one + $two = $want gold in each of 3 trials"
