#include <gtest/gtest.h>

#include "tests/support/content_root.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <set>

#include "app/common/level_run.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/economy/daily_level.h"
#include "game/economy/wardrobe.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level_choice.h"
#include "game/ui/level_map.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

using testing_support::ContentRoot;

// A game whose saved progress stands at `progress`, playing whatever level it chooses with that level's solution.
struct ProgressRun {
  explicit ProgressRun(int progress, std::filesystem::path dataDir = {}) : run(Options(std::move(dataDir))) {
    EXPECT_TRUE(run.Boot()) << run.result().error;
    store().SetInt("LEVELID", progress);
    store().SetInt("LASTLEVELID", 2);
    store().SetInt("NOPASSLEVELID", -1);
  }
  static LevelRunOptions Options(std::filesystem::path dataDir) {
    engine::SetLogThreshold(engine::LogLevel::Error);
    LevelRunOptions options;
    options.session.contentRoot = ContentRoot();
    options.session.dataDir = std::move(dataDir);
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
  EXPECT_FALSE(game::LevelChoice::FinalePending(&game.store()));

  // What follows the replay is the player's own level.
  game::Game::Instance()->EnterLevel();
  EXPECT_EQ(game::DataManager::Instance()->realityLevelId, 3);
}

// A replay pays only for the stars above the level's stored best: farming an easy level stops paying.
TEST(LevelChoice, AReplayPaysOnlyForStarsAboveTheBest) {
  int stars = 0, collected = 0;
  {
    ProgressRun first(3);
    first.choice().replayLevelId = 1;
    const LevelResult result = first.run.RunUntilSettled();
    ASSERT_TRUE(result.won) << result.error;
    stars = result.stars;
    collected = result.collected;
    ASSERT_GT(stars, 0);
  }
  const struct {
    int storedBest, gold;
  } cases[] = {{0, stars * collected}, {stars - 1, collected}, {stars, 0}, {stars + 2, 0}};
  for (const auto& c : cases) {
    ProgressRun game(3);
    game.store().SetInt("GOLD", 50);
    game.store().SetInt(game::LevelChoice::StarsKey(1), c.storedBest);
    game.choice().replayLevelId = 1;
    const LevelResult result = game.run.RunUntilSettled();
    ASSERT_TRUE(result.won);
    EXPECT_EQ(result.gold, c.gold) << "best " << c.storedBest;
    EXPECT_EQ(game.store().GetInt("GOLD", 0), 50 + c.gold) << "best " << c.storedBest;
    EXPECT_EQ(game.store().GetInt(game::LevelChoice::StarsKey(1), 0), std::max(stars, c.storedBest));
  }
}

class SavedRuns : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"inkfall-choice"};
  std::filesystem::path folder = temp / "data";
};

// The reward goes into the store with the level advance: a game closed on the result screen keeps it.
TEST_F(SavedRuns, ClosingOnTheResultScreenKeepsTheReward) {
  int gold = 0;
  {
    ProgressRun game(1, folder);
    game.store().SetInt("GOLD", 7);
    const LevelResult result = game.run.RunUntilSettled();
    ASSERT_TRUE(result.won) << result.error;
    gold = result.gold;
    ASSERT_GT(gold, 0);
  }  // closed on the result screen: Next was never pressed
  const engine::KeyValueStore store = engine::KeyValueStore::Open(folder / "progress.sqlite");
  EXPECT_EQ(store.GetInt("GOLD", 0), 7 + gold);
  EXPECT_EQ(store.GetInt("LEVELID", 0), 2);
}

// The first win of the last designed level stores the finale with it; the totals come up in the next run even
// when the game was closed on the result screen, and PLAY ON begins random play.
TEST_F(SavedRuns, TheFinaleSurvivesClosingOnTheResultScreen) {
  int count = 0;
  {
    ProgressRun last(1, folder);
    count = static_cast<int>(game::GameLaunch::Instance()->ValidLevelIds.size());
    last.store().SetInt("LEVELID", count);
    const LevelResult result = last.run.RunUntilSettled();
    ASSERT_TRUE(result.won) << result.error;
    EXPECT_EQ(result.progressLevel, count + 1);
    EXPECT_TRUE(game::LevelChoice::FinalePending(&last.store()));
  }
  LevelRunOptions options = ProgressRun::Options(folder);
  options.solution = false;
  LevelRun next(options);
  ASSERT_TRUE(next.Boot());
  next.RunFrames(3);
  engine::World& world = next.session().world();
  engine::SceneObject* screen = world.Find("FinishedScreen");
  ASSERT_NE(screen, nullptr);
  engine::SceneObject* playOn = world.Find("PlayOn");
  ASSERT_NE(playOn, nullptr);
  playOn->GetComponent<engine::ui::Button>()->Click();
  next.RunFrames(2);
  EXPECT_FALSE(game::LevelChoice::FinalePending(game::GamePlatform::Of(world).store.get()));
  EXPECT_EQ(world.Find("FinishedScreen"), nullptr);
  EXPECT_EQ(game::DataManager::Instance()->LevelId(), count + 1);  // random play
}

// The simulator shows nobody the totals: it plays its level, and the totals wait for the player's next look.
TEST_F(SavedRuns, ARunNobodySeesPlaysItsLevelAndLeavesTheTotalsPending) {
  std::filesystem::create_directories(folder);
  {
    engine::KeyValueStore store = engine::KeyValueStore::Open(folder / "progress.sqlite");
    store.SetInt(game::LevelChoice::kFinaleKey, 1);
    store.SetInt("LEVELID", 41);
  }
  LevelRunOptions options = ProgressRun::Options(folder);
  options.session.level = 1;
  options.session.seen = false;
  const LevelResult result = PlayLevel(options);
  EXPECT_TRUE(result.won) << result.error << " after " << result.frames << " frames";
  const engine::KeyValueStore store = engine::KeyValueStore::Open(folder / "progress.sqlite");
  EXPECT_TRUE(game::LevelChoice::FinalePending(&store));
}

TEST(LevelChoice, ReplayingTheLastLevelDoesNotFinishThemAgain) {
  int count = 0;
  {
    ProgressRun probe(1);
    count = static_cast<int>(game::GameLaunch::Instance()->ValidLevelIds.size());
  }
  ProgressRun replay(count + 1);
  replay.choice().replayLevelId = count;
  ASSERT_TRUE(replay.run.RunUntilSettled().won);
  EXPECT_FALSE(game::LevelChoice::FinalePending(&replay.store()));
}

// The daily level: the same for a date on every run, a new one each day, and every level in each run of days.
TEST(DailyLevel, StableForADateDifferentAcrossDates) {
  for (int count : {1, 2, 30, 40}) {
    std::vector<int> levels(static_cast<std::size_t>(count));
    std::iota(levels.begin(), levels.end(), 1);
    int previous = game::DailyLevelId(20000 - 1, levels);
    for (int day = 20000; day < 20000 + 5 * count + 3; ++day) {
      const int today = game::DailyLevelId(day, levels);
      EXPECT_EQ(today, game::DailyLevelId(day, levels)) << day;
      EXPECT_GE(today, 1);
      EXPECT_LE(today, count);
      if (count > 1) {
        EXPECT_NE(today, previous) << "day " << day << " of " << count;
      }
      previous = today;
    }
    if (count < 2) continue;
    const long long run = 20000 / count + 1;  // a whole run of `count` days holds every level once
    std::set<int> seen;
    for (long long day = run * count; day < (run + 1) * count; ++day)
      seen.insert(game::DailyLevelId(static_cast<int>(day), levels));
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
  }
  EXPECT_EQ(game::DailyLevelId(5, {}), 0);
  EXPECT_EQ(game::DailyLevelId(game::kNoDay, {1, 2, 3}), 0);
  EXPECT_EQ(game::DayText(0), "1970-01-01");
  EXPECT_EQ(game::DayText(20821), "2027-01-03");
  EXPECT_EQ(game::DayText(game::kLastDay), "9999-12-31");
  EXPECT_EQ(game::DayText(game::kNoDay), "no date");
}

// A hand-edited record: a last day won outside the calendar reads as none, a streak beyond every day of it as none,
// so that a win counts one day from there rather than overflowing.
TEST(DailyLevel, StoredDaysAndStreaksOutsideTheCalendarReadAsNone) {
  const struct {
    int won, streak, today, streakAfterWin;
  } cases[] = {{20820, INT_MAX, 20821, 1}, {20820, -3, 20821, 1}, {INT_MAX, 5, 20821, 1},
               {INT_MIN, 5, 20821, 1},     {20820, 6, 20821, 7},  {game::kLastDay - 1, 2, game::kLastDay, 3}};
  for (const auto& c : cases) {
    engine::KeyValueStore store = engine::KeyValueStore::OpenInMemory();
    store.SetInt("DAILYWON", c.won);
    store.SetInt("DAILYSTREAK", c.streak);
    EXPECT_TRUE(game::RecordDailyWin(&store, c.today)) << c.won << ", " << c.streak;
    EXPECT_EQ(game::DailyStreak(&store, c.today), c.streakAfterWin) << c.won << ", " << c.streak;
    EXPECT_FALSE(game::RecordDailyWin(&store, game::kNoDay));
  }
}

// Today's level plays like a replay, pays its bonus on the first win of the date only, and counts the streak.
TEST_F(SavedRuns, TheDailyLevelPaysItsBonusOncePerDayAndCountsTheStreak) {
  const struct {
    int day;
    bool bonus;
    int streak;
  } days[] = {{20821, true, 1},
              {20821, false, 1},
              {20822, true, 2},
              {20825, true, 1},
              // The clock set back: a date already won pays nothing again, one never won pays once.
              {20822, false, 0},
              {20824, true, 0},
              {20824, false, 0},
              {20825, false, 1}};
  int bonus = 0;
  for (const auto& d : days) {
    ProgressRun game(3, folder);
    game::GamePlatform::Of(game.run.session().world()).localDay = d.day;
    bonus = game::Wardrobe::Of(game.run.session().world()).catalogue()->dailyBonus;
    const int level = game::DailyLevelId(d.day, game::GameLaunch::Instance()->ValidLevelIds);
    const int bestBefore = game::LevelChoice::BestStars(&game.store(), level);
    const int goldBefore = game.store().GetInt("GOLD", 0);
    game.choice().replayLevelId = level;
    game.choice().daily = true;
    const LevelResult result = game.run.RunUntilSettled();
    ASSERT_TRUE(result.won) << "level " << level << ": " << result.error;
    const int stars = std::max(0, result.stars - bestBefore) * result.collected;
    EXPECT_EQ(result.gold, stars + (d.bonus ? bonus : 0)) << "day " << d.day;
    EXPECT_EQ(game.store().GetInt("GOLD", 0), goldBefore + result.gold);
    EXPECT_EQ(game::DailyStreak(&game.store(), d.day), d.streak) << "day " << d.day;
    EXPECT_EQ(game.store().GetInt("LEVELID", 0), 3);  // no progress key moves
    EXPECT_EQ(game.store().GetInt("LASTLEVELID", 0), 2);
    EXPECT_EQ(game.store().GetInt("NOPASSLEVELID", 0), -1);
  }
  EXPECT_GT(bonus, 0);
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
