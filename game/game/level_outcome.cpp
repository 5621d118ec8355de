#include "game/game/level_outcome.h"

#include <algorithm>

namespace game {

LevelOutcome DecideOutcome(const LevelFacts& facts) {
  LevelOutcome outcome;
  outcome.won = facts.collected >= facts.required;
  outcome.stars = facts.stars;
  // A pinned run plays its level again whatever the progress says: like a replay, it moves nothing.
  const bool pinned = facts.pinnedLevel > 0;
  const bool replay = facts.replayLevel > 0 || pinned;
  outcome.reportedLevel = pinned ? facts.pinnedLevel : facts.replayLevel > 0 ? facts.replayLevel : facts.progressLevel;
  const bool randomPlay = facts.progressLevel > facts.validLevels;
  if (!outcome.won) {
    if (randomPlay && !replay) outcome.noPassLevelId = facts.playedLevel;
    return outcome;
  }
  if (randomPlay && !replay) {
    outcome.lastLevelId = facts.playedLevel;
    outcome.noPassLevelId = -1;
  }
  if (replay) {
    outcome.endsReplay = facts.replayLevel > 0;
  } else {
    outcome.finale = facts.progressLevel == facts.validLevels;
    // A hand-edited save may hold the largest level number; it stays there rather than wrapping round.
    outcome.levelId = facts.progressLevel < INT_MAX ? facts.progressLevel + 1 : INT_MAX;
  }
  // Replaying an easy level stops paying once its best is reached.
  outcome.paidStars = replay ? std::max(0, facts.stars - facts.bestStars) : facts.stars;
  outcome.gold = static_cast<long long>(outcome.paidStars) * facts.collected;
  if (facts.daily && facts.replayLevel > 0 && !pinned && !facts.dailyWonToday) {
    outcome.recordsDailyWin = true;
    outcome.gold += facts.dailyBonus;
  }
  return outcome;
}

}  // namespace game
