/*
 * Gathers what is known about the ended level into one set of facts, lets DecideOutcome judge
 * them, and applies the result to the game data and the store. The facts are read before anything
 * is written, so the decision sees the state from before the win. The returned reference points to
 * the copy kept in the world's SettledLevel.
 */
#include "game/economy/settle.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/economy/daily_level.h"
#include "game/economy/wardrobe.h"
#include "game/game/data_manager.h"
#include "game/game/level_choice.h"
#include "game/game/save_manager.h"

namespace game {

const LevelOutcome& Settle(engine::World& world) {
  GamePlatform& platform = GamePlatform::Of(world);
  engine::KeyValueStore* store = platform.store.get();
  DataManager* found = DataManager::Instance();
  // Only a world that is quitting has no game data: nothing of a level is left to settle or keep.
  if (!found) return *(SettledLevel::Of(world).outcome = LevelOutcome{});
  DataManager& data = *found;
  LevelChoice& choice = LevelChoice::Of(world);
  const GameLaunch* launch = GameLaunch::Instance();

  LevelFacts facts;
  facts.collected = data.collectBallNum;
  facts.required = data.passBallNumber;
  facts.stars = data.GetStar();
  facts.progressLevel = data.LevelId();
  facts.playedLevel = data.realityLevelId;
  facts.validLevels = launch ? static_cast<int>(launch->ValidLevelIds.size()) : 0;
  facts.replayLevel = choice.replayLevelId;
  facts.daily = choice.daily;
  facts.pinnedLevel = launch && launch->TestOpen ? launch->levelId : 0;
  // Read before RecordStars stores this run's stars below, so it is the best of earlier runs.
  facts.bestStars = LevelChoice::BestStars(store, data.realityLevelId);
  // Without a store or a valid day the day counts as already won, because such a win could not be
  // recorded.
  facts.dailyWonToday = !store || !IsCalendarDay(platform.localDay) || DailyWonOn(store, platform.localDay);
  if (const Catalogue* catalogue = Wardrobe::Of(world).catalogue()) facts.dailyBonus = catalogue->dailyBonus;
  const LevelOutcome outcome = DecideOutcome(facts);

  {
    const SaveManager::Batch saving(SaveManager::Instance());
    if (outcome.lastLevelId) data.LastLevelId(*outcome.lastLevelId);
    if (outcome.noPassLevelId) data.NoPassLevelId(*outcome.noPassLevelId);
    if (outcome.endsReplay) {
      // The facts hold copies of both values, so clearing the choice cannot change the outcome.
      choice.replayLevelId = 0;
      choice.daily = false;
    }
    // Stored with the win, so that the totals are shown even when the game is closed on the result screen.
    if (outcome.finale && store) store->SetInt(LevelChoice::kFinaleKey, 1);
    if (outcome.levelId) data.LevelId(*outcome.levelId);
    if (outcome.won) LevelChoice::RecordStars(store, data.realityLevelId, outcome.stars);
    if (outcome.recordsDailyWin) RecordDailyWin(store, platform.localDay);
    // Capped so that the cast to int cannot wrap: 3,000,000,000 would be added as 2,147,483,647.
    if (outcome.won) data.AddGold(static_cast<int>(std::min<long long>(outcome.gold, INT_MAX)));
  }
  if (platform.analytics)
    platform.analytics->LevelFinished(std::to_string(outcome.reportedLevel), outcome.won,
                                      static_cast<float>(outcome.gold));
  return *(SettledLevel::Of(world).outcome = outcome);
}

}  // namespace game
