#include "app/common/boards.h"

#include "engine/physics/rigid_body.h"
#include "game/drawing/line_helper.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/runner/charactor.h"
#include "game/runner/race.h"

namespace app {

bool TakeBoard(CommandLine& args, LevelRunOptions& options, Board& board, std::string& error) {
  const bool race = args.Flag("--race");
  const bool sketch = args.Flag("--sketch");
  if (race && sketch) {
    error = "--race and --sketch are two boards; give one";
    return false;
  }
  board = race ? Board::Race : sketch ? Board::Sketch : Board::Levels;
  if (board != Board::Levels && options.level) {
    error = std::string(race ? "--race" : "--sketch") + " is a board of its own; --level picks one of the levels";
    return false;
  }
  UseBoard(options, board);
  return true;
}

void UseBoard(LevelRunOptions& options, Board board) {
  if (board == Board::Sketch) options.scene = "Scenes/Sketch";
  if (board == Board::Race) {
    options.scene = "Scenes/Race";
    // Runners move over the ground; obstacles and the finish line are cut at the runners' waist.
    options.physics.plane = engine::PhysicsPlane::Ground;
    options.physics.planeDepth = kRacePlaneHeight;
    // The race keeps its own progress: it never moves the levels on.
    if (!options.dataDir.empty()) options.dataDir /= "race";
  }
}

bool CheckFingerDrivers(bool input, bool solution, Board board, std::string& error) {
  if (input && solution)
    error = "--input and --solution both drive the finger; give one";
  else if (solution && board != Board::Levels)
    error = "--solution plays a level; the boards take --input";
  return error.empty();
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
  if (board == Board::Race) {
    summary["board"] = "race";
    const game::Game* controller = world.FindObjectOfType<game::Game>();
    const game::DataManager* data = world.FindObjectOfType<game::DataManager>();
    const game::Race* race = world.FindObjectOfType<game::Race>();
    summary["status"] = controller ? game::ToString(controller->gameStatus) : "NONE";
    nlohmann::json runners = nlohmann::json::array();
    if (race) {
      for (const game::Charactor* runner : race->Standings()) {
        runners.push_back({{"name", runner->charactorName},
                           {"ranking", runner->ranking},
                           {"status", game::ToString(runner->charactorStatus)},
                           {"finished", runner->isReachEnd}});
        if (!runner->isAI) {
          summary["ranking"] = runner->ranking;
          summary["runner_status"] = game::ToString(runner->charactorStatus);
        }
      }
    }
    summary["runners"] = runners;
    const bool settled = controller && controller->gameStatus == game::GameStatus::SETTLE;
    summary["won"] = settled && data && data->collectBallNum >= data->passBallNumber;
    if (data) summary["beaten"] = data->collectBallNum;
  }
  return summary;
}

}  // namespace app
