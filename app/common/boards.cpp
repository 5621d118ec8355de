#include "app/common/boards.h"

#include "engine/physics/rigid_body.h"
#include "game/drawing/line_helper.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/runner/charactor.h"
#include "game/runner/race.h"

namespace app {

Board ReadRunSwitches(const Switches& args, LevelRunOptions& options) {
  game::SessionOptions& session = options.session;
  if (auto content = args.Text("--content")) session.contentRoot = std::move(*content);
  if (auto dataDir = args.Text("--data-dir")) session.dataDir = std::move(*dataDir);
  if (const auto seed = args.Unsigned("--seed")) session.seed = *seed;
  if (const auto level = args.Integer("--level")) session.level = static_cast<int>(*level);
  if (const auto screen = args.Size("--screen")) session.screen = glm::vec2(*screen);
  options.solution = args.Flag("--solution");
  const Board board = args.Flag("--race") ? Board::Race : args.Flag("--sketch") ? Board::Sketch : Board::Levels;
  UseBoard(options, board);
  return board;
}

void UseBoard(LevelRunOptions& options, Board board) {
  if (board == Board::Sketch) options.session.scene = "Scenes/Sketch";
  if (board == Board::Race) {
    options.session.scene = "Scenes/Race";
    // Runners move over the ground; obstacles and the finish line are cut at the runners' waist.
    options.session.physics.plane = engine::PhysicsPlane::Ground;
    options.session.physics.planeDepth = kRacePlaneHeight;
    // The race keeps its own progress: it never moves the levels on.
    if (!options.session.dataDir.empty()) options.session.dataDir /= "race";
  }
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
