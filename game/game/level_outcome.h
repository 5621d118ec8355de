#pragma once
// What a level came to when it settled: won or lost, what moves in the saved progress and what it pays. The rule
// is a function of plain facts, so that it reads, and is tested, as one table; Settle (game/economy/settle.h)
// gathers the facts, writes the outcome in one store batch and keeps it for the result screen and the apps.

#include <climits>
#include <optional>

#include "engine/scene/world.h"

namespace game {

// What the rule reads, as it stands when the level settles.
struct LevelFacts {
  int collected = 0;           // balls the goal box counted
  int required = 0;            // balls needed to win
  int stars = 0;               // the star total of the boards
  int progressLevel = 1;       // "LEVELID"
  int playedLevel = 1;         // the level asset loaded
  int validLevels = 0;         // the count of designed levels; a progress level above it is random play
  int replayLevel = 0;         // 0: none; otherwise a passed level played again
  bool daily = false;          // the replay is today's daily level
  int pinnedLevel = 0;         // 0: none; otherwise every load plays this level (the test switch)
  int bestStars = 0;           // the played level's best before this run
  bool dailyWonToday = false;  // today's daily level has already been won (or its win cannot be recorded)
  int dailyBonus = 0;          // paid on top for the day's first daily win
};

struct LevelOutcome {
  bool won = false;
  int reportedLevel = 0;  // the level the report names: the one played, before a win raises the progress
  int stars = 0;
  int paidStars = 0;  // a replay pays only the stars it adds to the level's best
  long long gold = 0;
  // The progress keys to write; empty: unchanged.
  std::optional<int> levelId;
  std::optional<int> lastLevelId;
  std::optional<int> noPassLevelId;
  bool endsReplay = false;  // what follows a replayed win is the player's own level
  bool finale = false;      // the win completes the designed levels
  bool recordsDailyWin = false;

  bool operator==(const LevelOutcome&) const = default;
};

LevelOutcome DecideOutcome(const LevelFacts& facts);

// The outcome of the level settled last in a world: a world service.
struct SettledLevel {
  std::optional<LevelOutcome> outcome;

  static SettledLevel& Of(engine::World& world) { return world.services().GetOrEmplace<SettledLevel>(); }
};

}  // namespace game
