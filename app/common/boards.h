#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/common/level_run.h"
#include "app/common/switches.h"
#include "engine/scene/world.h"

namespace app {

// Height of the race's physics plane: a runner's waist above its running surface (y = 0.5).
inline constexpr float kRacePlaneHeight = 1.0f;

// What a run plays: the levels, the race, or the practice board.
enum class Board { Levels, Race, Sketch };

// Reads what both executables take into a run (--content, --data-dir, --seed, --level, --solution, and --race or
// --sketch, which the switch rules keep apart from --level) over the defaults already in `options`, and points
// the run at its board; the board.
Board ReadRunSwitches(const Switches& args, LevelRunOptions& options);

// Points `options` at `board`'s scene, physics and progress folder (the levels: as given).
void UseBoard(LevelRunOptions& options, Board board);

// The simulator's summary of a race or a practice board that came to `result`.
nlohmann::json BoardSummary(Board board, engine::World& world, const LevelResult& result);

}  // namespace app
