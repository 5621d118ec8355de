#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/level_run.h"
#include "app/common/solution_fingers.h"
#include "engine/platform/log.h"
#include "tests/support/content_root.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::ContentRoot;

// From the last ball that counted (or left play) to the result: the rescue countdown and the settlement take 9 s
// of it; what is left is for the balls to show they have stopped.
constexpr double kLongestWait = 9.5;
constexpr long long kFrameLimit = 60LL * 300;

fs::path LevelFile(int level) { return ContentRoot() / "Maps" / ("level" + std::to_string(level) + ".json"); }

// Every shipped level played on one board: a wait there is the player's alone.
std::vector<int> SingleBoardLevels() {
  std::vector<int> levels;
  for (int level = 1; fs::exists(LevelFile(level)); ++level) {
    std::ifstream in(LevelFile(level));
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) continue;
    for (const auto& component : file["root"]["components"]) {
      if (component.value("type", "") == "Level" && component.value("smallLvNumber", 1) == 1) levels.push_back(level);
    }
  }
  return levels;
}

struct Shift {
  const char* name;
  glm::vec2 by;
};

// A player's strokes are never the solution's: the solution moved a little, as a player would draw it, must not
// leave the player waiting on balls that have stopped, crawl or rock.
class LevelWaits : public ::testing::TestWithParam<int> {};

TEST_P(LevelWaits, ShiftedSolutionsReachTheResultSoonAfterTheLastBallCountsOrFalls) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  std::string error;
  const auto solution = app::ReadSolution(LevelFile(GetParam()), error);
  ASSERT_TRUE(solution) << error;
  for (const Shift& shift : {Shift{"left", {-0.3f, 0.0f}}, Shift{"right", {0.3f, 0.0f}}, Shift{"up", {0.0f, 0.3f}}}) {
    std::vector<app::SolutionStroke> strokes = *solution;
    for (auto& stroke : strokes)
      for (auto& point : stroke.points) point += shift.by;
    app::LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.level = GetParam();
    options.strokes = strokes;
    const app::LevelResult result = app::PlayLevel(options, kFrameLimit);
    ASSERT_EQ(result.error, "") << shift.name;
    // Strokes that made no bar (moved onto a wall, cut short by one) release nothing: the game waits for a line.
    if (!result.settled && result.status == GameStatus::WAITIING && result.lastPlayFrame == 0) continue;
    ASSERT_TRUE(result.settled) << shift.name << ": the level never ended";
    // From the last ball counted, released or lost: what follows is balls coming to rest, and the countdown.
    const double wait = static_cast<double>(result.frames - result.lastPlayFrame) * app::LevelRun::kFrame;
    EXPECT_LE(wait, kLongestWait) << "shifted " << shift.name << ": " << result.collected << " of " << result.required;
    RecordProperty(std::string("wait_") + shift.name, std::to_string(wait));
    RecordProperty(std::string("goal_wait_") + shift.name,
                   std::to_string(static_cast<double>(result.frames - result.lastGoalFrame) * app::LevelRun::kFrame));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWaits, ::testing::ValuesIn(SingleBoardLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace game
