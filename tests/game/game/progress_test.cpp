#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "game/core/game_platform.h"
#include "game/core/singleton_state.h"
#include "game/game/data_manager.h"
#include "game/game/save_manager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// One run of the game's services over a store file that outlives the run.
struct GameRun {
  explicit GameRun(const fs::path& file) {
    // Two runs can follow each other in one process, so singleton state from the earlier one is
    // cleared before this run's components are created.
    SingletonState::ResetAll();
    GamePlatform platform;
    platform.store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(file));
    // Taken before platform is moved from; the store itself does not move, since platform holds it
    // by shared pointer.
    store = platform.store.get();
    world.services().Emplace<GamePlatform>(std::move(platform));
    engine::SceneObject& services = world.CreateObject("services");
    services.AddComponent<SaveManager>();
    data = &services.AddComponent<DataManager>();
  }
  engine::World world;
  engine::KeyValueStore* store = nullptr;
  DataManager* data = nullptr;
};

class Progress : public ::testing::Test {
 protected:
  fs::path file =
      fs::path(::testing::TempDir()) /
      ("inkfall-progress-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite");
  void SetUp() override { fs::remove(file); }
  void TearDown() override {
    fs::remove(file);
    // The second file can be left by the damaged-store test; remove does nothing when it is
    // absent.
    fs::remove(file.string() + ".damaged");
  }
};

TEST_F(Progress, FirstRunDefaults) {
  GameRun run(file);
  EXPECT_EQ(run.data->Gold(), 0);
  EXPECT_EQ(run.data->LevelId(), 1);
  EXPECT_EQ(run.data->LastLevelId(), -1);
  EXPECT_EQ(run.data->NoPassLevelId(), -1);
}

TEST_F(Progress, WritesReachTheStoreAtOnceAndOutliveTheRun) {
  {
    GameRun run(file);
    run.data->Gold(120);
    run.data->LevelId(4);
    run.data->LastLevelId(3);
    run.data->NoPassLevelId(7);
    // Nothing is cached: what another game on the same data folder writes is what this one reads.
    run.store->SetInt("GOLD", 5);
    EXPECT_EQ(run.data->Gold(), 5);
    run.store->SetInt("GOLD", 120);
  }
  GameRun next(file);
  EXPECT_EQ(next.data->Gold(), 120);
  EXPECT_EQ(next.data->LevelId(), 4);
  EXPECT_EQ(next.data->LastLevelId(), 3);
  EXPECT_EQ(next.data->NoPassLevelId(), 7);
}

TEST_F(Progress, NoneValuesReadTheStoreEveryTime) {
  GameRun run(file);
  EXPECT_EQ(run.data->NoPassLevelId(), -1);
  // Had the -1 just read been cached, the 6 would not show in the next read.
  run.store->SetInt("NOPASSLEVELID", 6);
  EXPECT_EQ(run.data->NoPassLevelId(), 6);
}

TEST_F(Progress, DamagedStoreStartsFromDefaults) {
  {
    std::ofstream garbage(file, std::ios::binary);
    garbage << "this is not a database, not even close; it is a damaged save file";
  }
  GameRun run(file);
  EXPECT_EQ(run.data->Gold(), 0);
  EXPECT_EQ(run.data->LevelId(), 1);
  run.data->Gold(9);
  // Read from the store, not through the cache, to show that the replacement store takes writes.
  EXPECT_EQ(run.store->GetInt("GOLD", 0), 9);
}

// Two games on one data folder, each paid for a level: gold is added to what the store holds when it is paid,
// never to what a game read before the other's reward.
TEST_F(Progress, RewardsOfTwoGamesOnOneFolderAddUp) {
  GameRun first(file);
  GameRun second(file);
  first.data->Gold(1000);
  EXPECT_EQ(second.data->Gold(), 1000);
  EXPECT_TRUE(first.data->AddGold(135));
  EXPECT_TRUE(second.data->AddGold(150));
  EXPECT_TRUE(first.data->SpendGold(85));
  EXPECT_FALSE(second.data->SpendGold(1201));  // the total is 1200 now, whatever either read before
  EXPECT_EQ(engine::KeyValueStore::Open(file).GetInt("GOLD", 0), 1200);
}

// Stored gold outside what the game can hold (a hand-edited file) reads as none; sums stop at the largest total.
TEST_F(Progress, GoldOutsideItsRangeReadsAsNoneAndSumsStopAtTheTop) {
  GameRun run(file);
  const struct {
    int stored, added, read;
  } cases[] = {{INT_MIN, 0, 0}, {-1, 0, 0},     {INT_MIN, 40, 40}, {INT_MAX, 0, INT_MAX}, {INT_MAX - 5, 10, INT_MAX},
               {5, -10, 0},     {5, INT_MIN, 0}};
  for (const auto& c : cases) {
    run.store->SetInt("GOLD", c.stored);
    if (c.added != 0) {
      EXPECT_TRUE(run.data->AddGold(c.added));
    }
    EXPECT_EQ(run.data->Gold(), c.read) << c.stored << " + " << c.added;
  }
  run.store->SetInt("GOLD", INT_MIN);
  EXPECT_FALSE(run.data->SpendGold(1));
  EXPECT_EQ(run.store->GetInt("GOLD", 0), INT_MIN);  // kept as it is until the game writes it
}

TEST(DataManagerReset, ClearsTheLevelAndKeepsProgress) {
  SingletonState::ResetAll();
  engine::World world;
  world.services().Emplace<GamePlatform>();
  DataManager& data = *DataManager::Instance();
  data.Gold(50);
  data.LevelId(3);
  data.realityLevelId = 8;
  data.isVibratoring = true;
  data.vibrationOn = false;
  data.smallLvNumber = 4;
  data.smallLevelStar = {3, 2, 1};
  data.collectBallNum = 40;
  data.Pencil_Drawn_Len = 2.5f;
  EXPECT_EQ(data.GetStar(), 6);

  data.reset();
  EXPECT_EQ(data.smallLvNumber, 1);
  EXPECT_EQ(data.GetStar(), 0);
  EXPECT_EQ(data.collectBallNum, 0);
  EXPECT_EQ(data.Pencil_Drawn_Len, 0.0f);
  EXPECT_EQ(data.Gold(), 50);
  EXPECT_EQ(data.LevelId(), 3);
  EXPECT_EQ(data.realityLevelId, 8);
  EXPECT_TRUE(data.isVibratoring);
  EXPECT_FALSE(data.vibrationOn);
}

}  // namespace
}  // namespace game
