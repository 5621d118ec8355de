/*
 * Turns command-line switches into run options, and a finished run into a JSON summary; the chosen
 * board shapes both. ReadRunSwitches lays the given values over the options, then has UseBoard
 * replace the scene for the race and the sketch, so a board's scene wins over one already set.
 * After the run, BoardSummary takes the board and looks up its objects in the live world, so it
 * has to be called while that world still exists.
 */
#include "app/common/boards.h"

#include "engine/physics/rigid_body.h"
#include "game/drawing/line_helper.h"
#include "game/runner/race.h"

namespace app {

Board ReadRunSwitches(const Switches& args, LevelRunOptions& options) {
  game::SessionOptions& session = options.session;
  if (auto content = args.Text("--content")) session.contentRoot = std::move(*content);
  if (auto dataDir = args.Text("--data-dir")) session.dataDir = std::move(*dataDir);
  if (const auto seed = args.Unsigned("--seed")) session.seed = *seed;
  if (const auto level = args.Integer("--level")) session.level = static_cast<int>(*level);
  if (const auto screen = args.Size("--screen")) session.screen = glm::vec2(*screen);
  // Assigned outright, unlike the valued switches above: without --solution, a true already in
  // `options` is cleared.
  options.solution = args.Flag("--solution");
  // --race wins: when it is given, the conditional never asks for --sketch.
  const Board board = args.Flag("--race") ? Board::Race : args.Flag("--sketch") ? Board::Sketch : Board::Levels;
  UseBoard(options, board);
  return board;
}

void UseBoard(LevelRunOptions& options, Board board) {
  // Board::Levels matches neither test, so its scene and physics stay as the caller set them.
  if (board == Board::Sketch) options.session.scene = "Scenes/Sketch";
  if (board == Board::Race) {
    options.session.scene = "Scenes/Race";
    // Runners move over the ground; obstacles and the finish line are cut at the runners' waist.
    options.session.physics.plane = engine::PhysicsPlane::Ground;
    options.session.physics.planeDepth = kRacePlaneHeight;
    // The race shares the player's progress, so its gold is the player's; its result moves no level number.
  }
}

// For Board::Levels the summary holds `frames` and nothing else.
nlohmann::json BoardSummary(Board board, engine::World& world, const LevelResult& result) {
  nlohmann::json summary;
  summary["frames"] = result.frames;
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
    summary["status"] = game::ToString(result.status);
    nlohmann::json runners = nlohmann::json::array();
    if (const game::Race* race = world.FindObjectOfType<game::Race>()) {
      for (const game::Race::Place& place : race->Places()) {
        runners.push_back(
            {{"name", place.name}, {"ranking", place.ranking}, {"status", place.status}, {"finished", place.finished}});
        // The player's own place is repeated at the top level; if no place is the player's, both
        // keys are absent.
        if (place.player) {
          summary["ranking"] = place.ranking;
          summary["runner_status"] = place.status;
        }
      }
    }
    summary["runners"] = runners;
    summary["won"] = result.won;
    summary["beaten"] = result.collected;
  }
  return summary;
}

}  // namespace app
