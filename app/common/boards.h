#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/common/command_line.h"
#include "app/common/level_run.h"
#include "engine/scene/world.h"

namespace app {

// Height of the race's physics plane: a runner's waist above its running surface (y = 0.5).
inline constexpr float kRacePlaneHeight = 1.0f;

// What a run plays: the levels, the race, or the practice board.
enum class Board { Levels, Race, Sketch };

// Takes --race and --sketch out of the arguments and points the session at that board's scene. False, with
// `error`, when both are given or a board comes with --level (taken before).
bool TakeBoard(CommandLine& args, LevelRunOptions& options, Board& board, std::string& error);

// The rules between what drives the finger and the board, the same for the window and the simulator: at most one
// of a finger script (--input) and the level's solution, and the solution only on the levels. False, with
// `error`, when one is broken.
bool CheckFingerDrivers(bool input, bool solution, Board board, std::string& error);

// Points `options` at `board`'s scene, physics and progress folder (the levels: as given).
void UseBoard(LevelRunOptions& options, Board board);

// The simulator's summary of a race or a practice board after `frames` frames.
nlohmann::json BoardSummary(Board board, engine::World& world, long long frames);

}  // namespace app
