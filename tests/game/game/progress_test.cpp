#include <gtest/gtest.h>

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
    SingletonState::ResetAll();
    GamePlatform platform;
    platform.store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(file));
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
    // The cache answers without the store: change the store behind its back and the cached value stays.
    run.store->SetInt("GOLD", 5);
    EXPECT_EQ(run.data->Gold(), 120);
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
  EXPECT_EQ(run.store->GetInt("GOLD", 0), 9);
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
