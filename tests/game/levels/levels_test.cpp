#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/level_run.h"
#include "app/common/solution_fingers.h"
#include "engine/platform/log.h"
#include "game/game/data_manager.h"
#include "tests/support/content_root.h"

namespace game {
namespace {

constexpr double kTimeLimit = 300.0;  // five minutes of game time; a level settles far sooner
constexpr float kTolerance = 0.2f;    // a finger this far off the solution ...
constexpr int kTolerated = 2;         // ... still wins in at least this many of the four directions

using testing_support::ContentRoot;

// The levels the game offers, as its scene lists them; empty (and the suite fails to instantiate) when unreadable.
std::vector<int> ShippedLevels() {
  std::ifstream file(ContentRoot() / "Scenes" / "Game.json");
  const nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
  if (scene.is_discarded()) return {};
  for (const auto& child : scene.value("root", nlohmann::json::object()).value("children", nlohmann::json::array()))
    for (const auto& component : child.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "GameLaunch") return component.value("ValidLevelIds", std::vector<int>{});
  return {};
}

// A finger is sampled once a frame, so the rate changes a stroke's points: a level's solution must win at the
// rates players have, a slow phone's, the usual, a fast monitor's, and a clock that wavers between frames.
const app::FramePace kPaces[] = {{30, 30}, {60, 60}, {144, 144}, {45, 60}};

// Each shipped level, played headless with the strokes its file carries, as a player's finger would draw them
// through the live camera, is settled and won with a tenth more balls than the pass mark, and every sub-level
// earns three stars: the solution leaves two thirds of each budget.
class LevelSolution : public ::testing::TestWithParam<std::tuple<int, app::FramePace>> {};

TEST_P(LevelSolution, WinsTheLevel) {
  const auto [number, pace] = GetParam();
  engine::SetLogThreshold(engine::LogLevel::Error);
  app::LevelRunOptions options;
  options.session.contentRoot = ContentRoot();
  options.session.level = number;
  options.solution = true;
  options.pace = pace;
  app::LevelRun run(options);
  ASSERT_TRUE(run.Boot()) << run.result().error;
  const app::LevelResult result = run.RunUntilSettled(pace.FramesFor(kTimeLimit));

  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.level, number);
  EXPECT_TRUE(result.fingersFinished) << "some strokes of the solution were never drawn";
  ASSERT_TRUE(result.settled) << "the level did not settle";
  EXPECT_TRUE(result.won) << "level " << number << " at " << pace.Name() << " fps collected " << result.collected
                          << " of " << result.required;
  EXPECT_GE(result.collected * 10, result.required * 11)
      << "level " << number << " at " << pace.Name() << " fps collected " << result.collected << " of "
      << result.required << ": less than a tenth to spare";
  EXPECT_EQ(result.gold, result.stars * result.collected);
  const DataManager& data = *DataManager::Instance();
  EXPECT_EQ(static_cast<int>(data.smallLevelStar.size()), data.smallLvNumber) << "every sub-level is rated once";
  for (std::size_t i = 0; i < data.smallLevelStar.size(); ++i)
    EXPECT_EQ(data.smallLevelStar[i], 3) << "level " << number << " sub-level " << i << " leaves too little ink";
  run.session().Quit();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution,
                         ::testing::Combine(::testing::ValuesIn(ShippedLevels()), ::testing::ValuesIn(kPaces)),
                         [](const auto& info) {
                           std::string rate = std::get<1>(info.param).Name();
                           std::replace(rate.begin(), rate.end(), '-', '_');
                           return "Level" + std::to_string(std::get<0>(info.param)) + "_At" + rate + "fps";
                         });

// The game's random seed moves every ball's start a little: the worst seeds the level checker found, among the
// ten it plays at each rate, still win (the checker plays them all; these keep its hardest cases in the suite).
struct SeededRun {
  int level;
  app::FramePace pace;
  std::uint64_t seed;
};

class LevelSeeds : public ::testing::TestWithParam<SeededRun> {};

TEST_P(LevelSeeds, WinsWithTheSeed) {
  const SeededRun run = GetParam();
  engine::SetLogThreshold(engine::LogLevel::Error);
  app::LevelRunOptions options;
  options.session.contentRoot = ContentRoot();
  options.session.level = run.level;
  options.solution = true;
  options.pace = run.pace;
  options.session.seed = run.seed;
  app::LevelRun level(options);
  ASSERT_TRUE(level.Boot()) << level.result().error;
  const app::LevelResult result = level.RunUntilSettled(run.pace.FramesFor(kTimeLimit));
  ASSERT_EQ(result.error, "");
  EXPECT_TRUE(result.won) << "level " << run.level << " at " << run.pace.Name() << " fps with seed " << run.seed
                          << " collected " << result.collected << " of " << result.required;
  level.session().Quit();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSeeds,
                         ::testing::Values(SeededRun{13, {30, 30}, 3}, SeededRun{30, {30, 30}, 4},
                                           SeededRun{20, {30, 30}, 2}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "_At" + info.param.pace.Name() +
                                  "fps_Seed" + std::to_string(info.param.seed);
                         });

// A finger is wide: each shipped level's solution drawn 0.2 units off, left, right, up or down, still wins at least
// twice of the four.
class LevelTolerance : public ::testing::TestWithParam<int> {};

TEST_P(LevelTolerance, WinsWithTheStrokesALittleOff) {
  const int number = GetParam();
  engine::SetLogThreshold(engine::LogLevel::Error);
  std::string error;
  const auto solution = app::ReadSolution(ContentRoot() / "Maps" / ("level" + std::to_string(number) + ".json"), error);
  ASSERT_TRUE(solution) << error;
  int wins = 0;
  std::string lost;
  for (const glm::vec2 shift : {glm::vec2(-kTolerance, 0.0f), glm::vec2(kTolerance, 0.0f), glm::vec2(0.0f, kTolerance),
                                glm::vec2(0.0f, -kTolerance)}) {
    std::vector<app::SolutionStroke> strokes = *solution;
    for (auto& s : strokes)
      for (auto& point : s.points) point += shift;
    app::LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.level = number;
    options.strokes = std::move(strokes);
    app::LevelRun run(options);
    ASSERT_TRUE(run.Boot()) << run.result().error;
    const app::LevelResult result = run.RunUntilSettled(options.pace.FramesFor(kTimeLimit));
    ASSERT_EQ(result.error, "");
    if (result.won)
      ++wins;
    else
      lost += " (" + std::to_string(shift.x) + ", " + std::to_string(shift.y) + ")";
    run.session().Quit();
  }
  EXPECT_GE(wins, kTolerated) << "level " << number << " is lost with its solution moved by" << lost;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTolerance, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game
