#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/common/level_run.h"
#include "engine/platform/log.h"
#include "game/game/data_manager.h"
#include "tests/support/content_root.h"

namespace game {
namespace {

constexpr long long kFrameLimit = 60LL * 300;  // five minutes of game time; a level settles far sooner

using testing_support::ContentRoot;

// Each shipped level, played headless with the strokes its file carries, as a player's finger would draw them
// through the live camera, is settled and won, and every sub-level earns at least two stars: the solution leaves
// a third of each budget.
class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, WinsTheLevel) {
  const int number = GetParam();
  engine::SetLogThreshold(engine::LogLevel::Error);
  app::LevelRunOptions options;
  options.contentRoot = ContentRoot();
  options.level = number;
  options.solution = true;
  app::LevelRun run(options);
  ASSERT_TRUE(run.Boot()) << run.result().error;
  const app::LevelResult result = run.RunUntilSettled(kFrameLimit);

  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.level, number);
  EXPECT_TRUE(result.fingersFinished) << "some strokes of the solution were never drawn";
  ASSERT_TRUE(result.settled) << "the level did not settle";
  EXPECT_TRUE(result.won) << "level " << number << " collected " << result.collected << " of " << result.required;
  EXPECT_GE(result.collected, result.required);
  EXPECT_EQ(result.gold, result.stars * result.collected);
  const DataManager& data = *DataManager::Instance();
  EXPECT_EQ(static_cast<int>(data.smallLevelStar.size()), data.smallLvNumber) << "every sub-level is rated once";
  for (std::size_t i = 0; i < data.smallLevelStar.size(); ++i)
    EXPECT_GE(data.smallLevelStar[i], 2) << "level " << number << " sub-level " << i << " leaves too little ink";
  run.session().Quit();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::Range(1, 31), [](const ::testing::TestParamInfo<int>& info) {
  return "Level" + std::to_string(info.param);
});

}  // namespace
}  // namespace game
