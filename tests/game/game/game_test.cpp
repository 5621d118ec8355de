#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/camera/camera_blender.h"
#include "engine/camera/virtual_camera.h"
#include "engine/platform/dev_assert.h"
#include "game/core/course_plane_depth.h"
#include "game/core/game_launch.h"
#include "game/game/util.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;
using testing::EventCount;
using testing::kStep;

using testing_support::kFrame;

class GameFlow : public CourseSession {
 protected:
  // Loads the next level the way the result screen's buttons do, and names the level asset that came.
  int Reload() {
    game().EnterLevel();
    EXPECT_TRUE(game().level);
    EXPECT_EQ(game().level->name(), "level" + std::to_string(data().realityLevelId));
    return data().realityLevelId;
  }
};

TEST_F(GameFlow, LevelsComeInProgressOrderThenTheRetryLevelThenTheTestSwitch) {
  Boot();
  Frame();
  ASSERT_EQ(data().realityLevelId, 1);

  struct Case {
    int progress, last, noPass;
    bool testOpen;
    int expected;
  };
  const Case cases[] = {
      {1, 2, 3, false, 1},
      {2, 2, 3, false, 2},  // in order, whatever the last passed and the retry level say
      {4, 4, -1, false, 4},
      {5, 3, 3, false, 3},  // random play with a level to retry: that one, even though it was passed last
      {1, -1, -1, true, 2},
      {5, 3, 3, true, 2},  // the test switch wins over both ways of choosing
  };
  GameLaunch& launch = *GameLaunch::Instance();
  launch.levelId = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.progress) + (c.testOpen ? " with the test switch" : ""));
    data().LevelId(c.progress);
    data().LastLevelId(c.last);
    data().NoPassLevelId(c.noPass);
    launch.TestOpen = c.testOpen;
    EXPECT_EQ(Reload(), c.expected);
    // The player's progress number is what is reported, not the level asset that was loaded.
    ASSERT_FALSE(analytics->reports().empty());
    EXPECT_EQ(analytics->reports().back(),
              (engine::AnalyticsReport{engine::AnalyticsReport::Kind::LevelStarted, std::to_string(c.progress)}));
  }
  EXPECT_EQ(analytics->reports().size(), std::size(cases) + 1);
}

// A stored level number that names no level (the fixture's levels are 1 to 4) reads as its default, is said once,
// and the rest of the progress stays: the game loads a level instead of waiting on one that does not exist.
TEST_F(GameFlow, AStoredLevelNumberThatNamesNoLevelReadsAsItsDefault) {
  struct Case {
    const char* name;
    int progress, last, noPass;
    int readProgress, readLast, readNoPass;
    const char* warned;  // the key in the one warning
  };
  const Case cases[] = {
      {"progress 0", 0, 3, -1, 1, 3, -1, "LEVELID"},           {"progress below 0", -7, -1, -1, 1, -1, -1, "LEVELID"},
      {"retry level 42", 6, 3, 42, 6, 3, -1, "NOPASSLEVELID"}, {"retry level 0", 6, 3, 0, 6, 3, -1, "NOPASSLEVELID"},
      {"last level 42", 6, 42, 2, 6, -1, 2, "LASTLEVELID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    engine::KeyValueStore& store = *GamePlatform::Of(world()).store;
    store.SetInt("GOLD", 250);
    store.SetInt("LEVELID", c.progress);
    store.SetInt("LASTLEVELID", c.last);
    store.SetInt("NOPASSLEVELID", c.noPass);
    log.Clear();
    Frame();
    ASSERT_TRUE(game().level);
    EXPECT_EQ(game().level->name(), "level" + std::to_string(data().realityLevelId));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(data().LevelId(), c.readProgress);
      EXPECT_EQ(data().LastLevelId(), c.readLast);
      EXPECT_EQ(data().NoPassLevelId(), c.readNoPass);
    }
    game().EnterLevel();  // the restart: still a level
    EXPECT_TRUE(game().level);
    EXPECT_EQ(data().Gold(), 250);
    EXPECT_EQ(log.CountContaining("names no level"), 1);
    EXPECT_EQ(log.CountContaining(std::string("stored ") + c.warned + " "), 1);
    EXPECT_EQ(log.CountContaining("no level at"), 0);
  }
}

TEST_F(GameFlow, RandomPlayDrawsEvenlyAmongTheOthersAndTheCloneCapStaysInItsRange) {
  auto draw = [this](std::uint64_t seed, int loads) {
    Boot(std::nullopt, seed);
    data().LevelId(5);
    data().LastLevelId(2);
    Frame();
    std::vector<int> chosen{data().realityLevelId};
    std::vector<int> caps{data().MaxCloneBallNumber};
    while (static_cast<int>(chosen.size()) < loads) {
      chosen.push_back(Reload());
      caps.push_back(data().MaxCloneBallNumber);
    }
    return std::pair{chosen, caps};
  };
  const auto [chosen, caps] = draw(11, 300);

  std::map<int, int> tally;
  for (int level : chosen) ++tally[level];
  EXPECT_EQ(tally.count(2), 0u);  // never the level passed last
  for (int level : {1, 3, 4}) EXPECT_NEAR(tally[level], 100, 30) << "level " << level;
  EXPECT_EQ(tally.size(), 3u);

  for (int cap : caps) {
    EXPECT_GE(cap, 2500);
    EXPECT_LT(cap, 3500);
  }
  EXPECT_LT(*std::min_element(caps.begin(), caps.end()), 2600);
  EXPECT_GE(*std::max_element(caps.begin(), caps.end()), 3400);

  // The seed replays the same choices.
  const auto [again, againCaps] = draw(11, 20);
  EXPECT_EQ(again, std::vector<int>(chosen.begin(), chosen.begin() + 20));
  EXPECT_EQ(againCaps, std::vector<int>(caps.begin(), caps.begin() + 20));
}

TEST_F(GameFlow, CamerasAreSortedBoundToTheWaypointsAndWidenedOnlyOnTallScreens) {
  Load(1);
  ASSERT_EQ(game().cineCameras.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    engine::VirtualCamera& camera = *game().GetCineCamera(i);
    EXPECT_EQ(camera.object().name(), "CM vcam" + std::to_string(i + 1));
    EXPECT_EQ(camera.follow.get(), game().waypoints[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(camera.lookAt.get(), game().waypoints[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(camera.object().activeSelf(), i == 0);  // sub-level 0 uses camera 0, with a cut
  }
  EXPECT_EQ(game().mainCamera->GetComponent<engine::CameraBlender>()->defaultBlendTime, 0.0f);

  struct Case {
    glm::vec2 screen;
    float factor;
  };
  const Case cases[] = {
      {{1080, 1920}, 1.0f},       // portrait 16:9: the rendering camera's own lens
      {{1080, 2340}, 1.194444f},  // 19.5:9: half of the excess ratio
      {{1440, 3200}, 1.222222f},  // 20:9
      {{1920, 1080}, 1.0f},       // landscape
      {{1080, 1080}, 1.0f},
  };
  for (const Case& c : cases) {
    session->platform().screenSize = c.screen;
    Frame();
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(game().GetCineCamera(i)->fieldOfView, 50.0f * c.factor, 1e-3f)
          << c.screen.x << " x " << c.screen.y << ", camera " << i;
  }
}

TEST_F(GameFlow, ReadySettleFreezesCancelsAndSettlesOnceASecondLater) {
  Load(1);
  EventCount& gameOver = Count(CTEventType::GAME_OVER);
  EventCount& stop = Count(CTEventType::STOP_COUNT_DOWN);
  EventCount& open = Count(CTEventType::OPEN_COUNT_DOWN);
  Ball& rolling = Launch({0, 0, kCoursePlaneDepth});
  Ball& inBox = Launch({1, 0, kCoursePlaneDepth});
  inBox.IsEnterBox = true;
  game().gameStatus = GameStatus::GAMING;
  game().IsCanDrawLine = true;
  game().OpenCountDownRoutine(0.5f);

  game().SetGameStatus(GameStatus::READY_SETTLE);
  const double settledAt = Now();
  EXPECT_TRUE(rolling.GetRigidbody()->isKinematic);
  EXPECT_FALSE(inBox.GetRigidbody()->isKinematic);  // balls in the goal box keep their physics
  EXPECT_FALSE(game().IsCanDrawLine);
  EXPECT_FALSE(data().isCountDowning);
  EXPECT_EQ(stop.count, 1);

  double gameOverAt = -1;
  for (int i = 0; i < 180; ++i) {
    if (i == 30) game().SetGameStatus(GameStatus::READY_SETTLE);  // the same status again: nothing
    Frame(kFrame);
    if (gameOver.count == 1 && gameOverAt < 0) gameOverAt = Now();
  }
  EXPECT_EQ(gameOver.count, 1);
  EXPECT_EQ(gameOver.last, (EventArgs{1}));
  EXPECT_NEAR(gameOverAt - settledAt, 1.0, kFrame + 1e-4);
  EXPECT_EQ(game().gameStatus, GameStatus::SETTLE);
  EXPECT_EQ(open.count, 0);  // the armed countdown died with the settlement
  EXPECT_EQ(stop.count, 1);
}

// The restart button loads the level again at once, whatever the status; a settlement begun on the old level
// must not put the fresh one on the result screen.
TEST_F(GameFlow, ASettlementDoesNotOutliveItsLevel) {
  Load(1);
  EventCount& gameOver = Count(CTEventType::GAME_OVER);
  game().gameStatus = GameStatus::GAMING;
  game().SetGameStatus(GameStatus::READY_SETTLE);
  Run(0.5f);
  game().EnterLevel();
  Run(2.0f);
  EXPECT_EQ(gameOver.count, 0);
  EXPECT_EQ(game().gameStatus, GameStatus::WAITIING);
}

// A controller driven after the game data has gone (here: while quitting) is a mistake, stopped with its reason.
struct SettlesWhileQuitting : engine::Component {
  Game* game = nullptr;
  void OnApplicationQuit() override { game->SetGameStatus(GameStatus::READY_SETTLE); }
};

TEST_F(GameFlow, ControllerWithoutItsGameDataAsserts) {
  if constexpr (!engine::kDevAsserts) GTEST_SKIP() << "asserts are compiled out of this build";
  Load(1);
  engine::SceneObject& quitter = world().CreateObject("quitter");
  quitter.AddComponent<SettlesWhileQuitting>().game = &game();
  EXPECT_DEATH_IF_SUPPORTED(session->Quit(), "the game data is gone while the game controller still runs");
  world().DestroyImmediate(quitter);  // the death was the child's; this process still quits at teardown
}

TEST(ListRandom, LeavesTheFirstElementLastAndShufflesTheRest) {
  engine::Random random(5);
  const std::vector<char> points{'L', 'M', 'R'};
  int middleFirst = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::vector<char> shuffled = Util::ListRandom(points, random);
    ASSERT_EQ(shuffled.size(), 3u);
    EXPECT_EQ(shuffled[2], 'L');
    EXPECT_TRUE((shuffled[0] == 'M' && shuffled[1] == 'R') || (shuffled[0] == 'R' && shuffled[1] == 'M'));
    middleFirst += shuffled[0] == 'M';
  }
  EXPECT_NEAR(middleFirst, 1000, 100);
  EXPECT_TRUE(Util::ListRandom(std::vector<int>{}, random).empty());
}

}  // namespace
}  // namespace game
