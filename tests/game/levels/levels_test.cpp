#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/solution_fingers.h"
#include "engine/input/finger_input.h"
#include "engine/platform/log.h"
#include "game/core/game_session.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long long kFrameLimit = 60LL * 300;  // five minutes of game time; a level settles far sooner

std::filesystem::path ContentRoot() {
  if (const char* root = std::getenv("INKFALL_CONTENT")) return root;
  return INKFALL_CONTENT_DIR;
}

// Each shipped level, played headless with the strokes its file carries, as a player's finger would draw them
// through the live camera, is settled and won.
class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, WinsTheLevel) {
  const int number = GetParam();
  engine::SetLogThreshold(engine::LogLevel::Error);
  SessionOptions options;
  options.contentRoot = ContentRoot();
  options.level = number;
  GameSession session(options);
  ASSERT_TRUE(session.Boot()) << session.error();

  std::string error;
  auto strokes = app::ReadSolution(options.contentRoot / "Maps" / ("level" + std::to_string(number) + ".json"), error);
  ASSERT_TRUE(strokes) << error;
  auto fingers = std::make_shared<app::SolutionFingers>(session.world(), *strokes, options.screen);
  session.world().services().Get<engine::FingerInput>()->SetSource(fingers);

  Game& game = *Game::Instance();
  for (long long frame = 0; frame < kFrameLimit && game.gameStatus != GameStatus::SETTLE; ++frame)
    session.Frame(kFrame);

  const DataManager& data = *DataManager::Instance();
  EXPECT_EQ(data.realityLevelId, number);
  EXPECT_TRUE(fingers->finished()) << "some strokes of the solution were never drawn";
  ASSERT_EQ(game.gameStatus, GameStatus::SETTLE) << "the level did not settle";
  EXPECT_GE(data.collectBallNum, data.passBallNumber)
      << "level " << number << " collected " << data.collectBallNum << " of " << data.passBallNumber;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game
