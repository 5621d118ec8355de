/*
 * Flattens one LevelResult into a single JSON object, each field under its own snake_case key.
 */
#include "app/common/level_summary.h"

namespace app {

nlohmann::json LevelSummary(const LevelResult& result) {
  nlohmann::json summary;
  summary["level"] = result.level;
  summary["progress_level"] = result.progressLevel;
  // The status goes out as its name, not as the enum's number, so reordering the enum does not
  // change what a reader sees.
  summary["status"] = game::ToString(result.status);
  summary["won"] = result.won;
  summary["collected"] = result.collected;
  summary["required"] = result.required;
  summary["stars"] = result.stars;
  summary["gold"] = result.gold;
  summary["frames"] = result.frames;
  summary["last_goal_frame"] = result.lastGoalFrame;
  summary["last_play_frame"] = result.lastPlayFrame;
  summary["balls_created"] = result.ballsCreated;
  return summary;
}

}  // namespace app
