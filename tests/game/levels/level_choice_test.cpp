#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "app/common/level_run.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level_choice.h"
#include "game/ui/level_map.h"

namespace app {
namespace {

std::filesystem::path ContentRoot() {
  if (const char* root = std::getenv("INKFALL_CONTENT")) return root;
  return INKFALL_CONTENT_DIR;
}

// A game whose saved progress stands at `progress`, playing whatever level it chooses with that level's solution.
struct ProgressRun {
  explicit ProgressRun(int progress) : run(Options()) {
    EXPECT_TRUE(run.Boot()) << run.result().error;
    store().SetInt("LEVELID", progress);
    store().SetInt("LASTLEVELID", 2);
    store().SetInt("NOPASSLEVELID", -1);
  }
  static LevelRunOptions Options() {
    engine::SetLogThreshold(engine::LogLevel::Error);
    LevelRunOptions options;
    options.contentRoot = ContentRoot();
    options.solution = true;
    return options;
  }
  engine::KeyValueStore& store() { return *game::GamePlatform::Of(run.session().world()).store; }
  game::LevelChoice& choice() { return game::LevelChoice::Of(run.session().world()); }

  LevelRun run;
};

TEST(LevelChoice, AReplayedWinCreditsItsRewardButMovesNoProgressKey) {
  ProgressRun game(3);
  game.choice().replayLevelId = 1;
  const LevelResult result = game.run.RunUntilSettled();
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.level, 1);
  ASSERT_TRUE(result.won);
  EXPECT_GT(result.gold, 0);
  EXPECT_EQ(game.store().GetInt("LEVELID", 0), 3);
  EXPECT_EQ(game.store().GetInt("LASTLEVELID", 0), 2);
  EXPECT_EQ(game.store().GetInt("NOPASSLEVELID", 0), -1);
  EXPECT_EQ(game.store().GetInt(game::LevelChoice::StarsKey(1), 0), result.stars);
  EXPECT_FALSE(game.choice().finishedEveryLevel);

  // What follows the replay is the player's own level.
  game::Game::Instance()->EnterLevel();
  EXPECT_EQ(game::DataManager::Instance()->realityLevelId, 3);
}

TEST(LevelChoice, OnlyTheFirstWinOfTheLastDesignedLevelFinishesThem) {
  int count = 0;
  {
    ProgressRun probe(1);
    count = static_cast<int>(game::GameLaunch::Instance()->ValidLevelIds.size());
  }
  ProgressRun last(count);
  const LevelResult result = last.run.RunUntilSettled();
  ASSERT_EQ(result.error, "");
  ASSERT_TRUE(result.won);
  EXPECT_EQ(result.progressLevel, count + 1);
  EXPECT_TRUE(last.choice().finishedEveryLevel);

  ProgressRun replay(count + 1);
  replay.choice().replayLevelId = count;
  ASSERT_TRUE(replay.run.RunUntilSettled().won);
  EXPECT_FALSE(replay.choice().finishedEveryLevel);
}

TEST(LevelMap, TilesBeforeTheProgressLevelArePassedAndAfterItLocked) {
  using game::TileState;
  const struct {
    int level, progress;
    TileState state;
  } cases[] = {{1, 1, TileState::Current}, {2, 1, TileState::Locked},   {1, 4, TileState::Passed},
               {4, 4, TileState::Current}, {10, 11, TileState::Passed}, {30, 42, TileState::Passed}};
  for (const auto& c : cases)
    EXPECT_EQ(game::TileStateOf(c.level, c.progress), c.state) << c.level << " at " << c.progress;
}

// A hand-edited or damaged rating must not reach the screens that add ratings up (INT_MAX once overflowed the
// finished screen's sum).
TEST(LevelChoice, StoredStarsOutsideWhatALevelCanEarnReadAsNone) {
  engine::KeyValueStore store = engine::KeyValueStore::OpenInMemory();
  const struct {
    int stored, read;
  } cases[] = {{INT_MAX, 0},
               {INT_MIN, 0},
               {-2, 0},
               {game::LevelChoice::kMaxStars + 1, 0},
               {game::LevelChoice::kMaxStars, game::LevelChoice::kMaxStars},
               {3, 3},
               {0, 0}};
  for (const auto& c : cases) {
    store.SetInt(game::LevelChoice::StarsKey(7), c.stored);
    EXPECT_EQ(game::LevelChoice::BestStars(&store, 7), c.read) << c.stored;
  }
  store.SetInt(game::LevelChoice::StarsKey(7), INT_MAX);
  game::LevelChoice::RecordStars(&store, 7, 2);  // a damaged rating is replaced by a real one
  EXPECT_EQ(game::LevelChoice::BestStars(&store, 7), 2);
}

}  // namespace
}  // namespace app
