#include "app/common/boards.h"

#include "engine/physics/rigid_body.h"
#include "game/drawing/line_helper.h"

namespace app {

bool TakeBoard(CommandLine& args, LevelRunOptions& options, Board& board, std::string& error) {
  const bool race = args.Flag("--race");
  const bool sketch = args.Flag("--sketch");
  if (race && sketch) {
    error = "--race and --sketch are two boards; give one";
    return false;
  }
  board = race ? Board::Race : sketch ? Board::Sketch : Board::Levels;
  if (board == Board::Sketch) options.scene = "Scenes/Sketch";
  return true;
}

nlohmann::json BoardSummary(Board board, engine::World& world, long long frames) {
  nlohmann::json summary;
  summary["frames"] = frames;
  if (board == Board::Sketch) {
    summary["board"] = "sketch";
    const game::LineHelper* helper = world.FindObjectOfType<game::LineHelper>();
    summary["bar_points"] = helper && helper->draw3DLine ? helper->draw3DLine->points.size() : 0;
    int balls = 0;
    for (const engine::RigidBody* body : world.FindObjectsOfType<engine::RigidBody>()) {
      if (body->object().CompareTag("Player")) ++balls;
    }
    summary["balls"] = balls;
  }
  return summary;
}

}  // namespace app
