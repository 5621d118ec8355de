#pragma once

#include <nlohmann/json.hpp>

#include "app/common/level_run.h"

namespace app {

// A level run's result as the simulator's summary line has it: level, progress_level, status, won, collected,
// required, stars, gold, frames, last_goal_frame, last_play_frame, balls_created.
nlohmann::json LevelSummary(const LevelResult& result);

}  // namespace app
