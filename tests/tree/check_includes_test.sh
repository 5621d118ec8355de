#!/usr/bin/env bash
# The include check catches each kind of wrong include: one is planted at a time in a small tree of allowed ones.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

base() {
  rm -rf "$work/tree" && mkdir -p "$work/tree"/{engine/physics,engine/window,game/core,game/game,game/economy,game/course,game/drawing,game/runner,game/ui,game/boot,game/editor,app,tests/engine/window,tests/game}
  cd "$work/tree"
  echo '#include <box2d/box2d.h>' >engine/physics/body.cpp
  echo '#include <SDL.h>' >engine/window/window.cpp
  echo '#include <SDL.h>' >tests/engine/window/window_test.cpp
  echo '#include "game/core/a.h"' >game/game/b.cpp
  echo '#include "game/game/b.h"' >game/economy/w.cpp
  printf '#include "game/economy/w.h"\n#include "game/game/b.h"\n#include "game/core/a.h"\n' >game/course/c.cpp
  echo '#include "game/course/c.h"' >game/runner/d.cpp
  echo '#include "game/drawing/e.h"' >game/runner/e.cpp
  echo '#include "game/runner/d.h"' >game/ui/f.cpp
  printf '#include "game/ui/f.h"\n#include "game/course/c.h"\n' >game/boot/g.cpp
  echo '#include "game/boot/g.h"' >game/editor/h.cpp
  echo '#include "game/boot/g.h"' >tests/game/g_test.cpp
}

base
bash "$check" "$work/tree" >/dev/null 2>&1 || { echo "FAIL: the allowed tree was refused"; bash "$check" "$work/tree"; exit 1; }

failures=0
plant() {  # file, line, what the check must say
  base
  mkdir -p "$(dirname "$1")" && echo "$2" >>"$1"
  if output=$(bash "$check" "$work/tree" 2>&1); then
    echo "FAIL: '$2' in $1 passed the check"
    failures=$((failures + 1))
  elif ! grep -qF "$3" <<<"$output"; then
    echo "FAIL: '$2' in $1 was refused without saying '$3':"
    echo "$output"
    failures=$((failures + 1))
  fi
}
plant game/core/a.cpp '#include "game/game/b.h"' 'game/core/ may not include game/game/'
plant game/game/b.cpp '#include "game/ui/main_ui.h"' 'game/game/ may not include game/ui/'
plant game/game/b.cpp '#include "game/economy/w.h"' 'game/game/ may not include game/economy/'
plant game/economy/w.cpp '#include "game/course/c.h"' 'game/economy/ may not include game/course/'
plant game/drawing/e.cpp '#include "game/course/ball.h"' 'game/drawing/ may not include game/course/'
plant game/course/c.cpp '#include "game/runner/d.h"' 'game/course/ may not include game/runner/'
plant game/ui/f.cpp '#include "game/boot/game_session.h"' 'game/ui/ may not include game/boot/'
plant game/boot/g.cpp '#include "game/editor/made_level.h"' 'game/boot/ may not include game/editor/'
plant game/loose.cpp '#include "game/core/a.h"' 'sits in game/ itself'
plant game/extra/h.cpp '#include "game/core/a.h"' 'has no place in the folder order'
plant engine/physics/body.cpp '#include "game/game/game.h"' 'engine/ includes from a layer above it'
plant game/core/a.cpp '#include "app/common/level_run.h"' 'game/ includes from a layer above it'
plant game/course/c.cpp '#include <box2d/box2d.h>' 'only the engine may'
plant app/main.cpp '#include <SDL.h>' 'only the engine may'
plant tests/game/g_test.cpp '#include <SDL2/SDL_events.h>' 'only the engine may'
[ "$failures" -eq 0 ] && echo "every planted include was refused"
exit "$failures"
