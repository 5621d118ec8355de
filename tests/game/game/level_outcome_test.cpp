/*
 * Pins down what finishing a level does to progress, stars and gold in ordered play, random play,
 * replays and pinned levels. Small builders make the facts of a finished level and the outcome
 * expected from them, and one table pairs the two. Played gives the basic facts, which Replay or
 * Pinned then adjust; Won and Lost give the basic outcome, to which With adds the flags.
 */
#include "game/game/level_outcome.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace game {

// Lets a failed comparison print readable fields. It has to stand in the type's own namespace,
// outside the unnamed one, for the test library to find it by argument lookup. A "-" marks a value
// left unset, which differs from a stored -1.
void PrintTo(const LevelOutcome& o, std::ostream* out) {
  const auto key = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("-"); };
  *out << "{won " << o.won << ", reported " << o.reportedLevel << ", stars " << o.stars << ", paid " << o.paidStars
       << ", gold " << o.gold << ", LEVELID " << key(o.levelId) << ", LASTLEVELID " << key(o.lastLevelId)
       << ", NOPASSLEVELID " << key(o.noPassLevelId) << ", ends replay " << o.endsReplay << ", finale " << o.finale
       << ", daily win " << o.recordsDailyWin << "}";
}

namespace {

// Ten designed levels; a progress level above 10 is random play.
LevelFacts Played(int progress, int played, int collected, int required, int stars) {
  LevelFacts facts;
  facts.progressLevel = progress;
  facts.playedLevel = played;
  facts.collected = collected;
  facts.required = required;
  facts.stars = stars;
  facts.validLevels = 10;
  // Set for every case, so the rows without a first daily win also prove that the bonus is not
  // paid there.
  facts.dailyBonus = 50;
  return facts;
}

// Takes facts already filled by Played, since the replayed level is copied from the played one.
// Only the stars above the best are paid: 3 against a best of 2 pays 1, and 1 against 3 pays 0.
LevelFacts Replay(LevelFacts facts, int best, bool daily = false, bool wonToday = false) {
  facts.replayLevel = facts.playedLevel;
  facts.bestStars = best;
  facts.daily = daily;
  facts.dailyWonToday = wonToday;
  return facts;
}

LevelFacts Pinned(LevelFacts facts, int best) {
  facts.pinnedLevel = facts.playedLevel;
  facts.bestStars = best;
  return facts;
}

// won, reported, stars, paid, gold, LEVELID, LASTLEVELID, NOPASSLEVELID, ends replay, finale, daily win
LevelOutcome Won(int reported, int stars, int paid, long long gold, std::optional<int> levelId = {},
                 std::optional<int> last = {}, std::optional<int> noPass = {}) {
  // Filled by position; the neighbouring numbers could be swapped without a compile error, so keep
  // this in step with the struct's field order.
  return {true, reported, stars, paid, gold, levelId, last, noPass, false, false, false};
}
// A loss still reports its stars but pays nothing. Only a loss in random play sets the level to
// retry.
LevelOutcome Lost(int reported, int stars, std::optional<int> noPass = {}) {
  return {false, reported, stars, 0, 0, {}, {}, noPass, false, false, false};
}
LevelOutcome With(LevelOutcome o, bool endsReplay, bool finale = false, bool dailyWin = false) {
  o.endsReplay = endsReplay;
  o.finale = finale;
  o.recordsDailyWin = dailyWin;
  return o;
}

TEST(LevelOutcome, TheRulesOfProgressAndReward) {
  struct Case {
    const char* name;
    LevelFacts facts;
    LevelOutcome outcome;
  };
  // Gold is the collected balls times the paid stars, plus the bonus for the day's first daily
  // win: 60 × 3 = 180, and 10 × 2 + 50 = 70. A normal win raises the progress level by one,
  // stopping at INT_MAX, while replays and pinned levels leave it alone.
  const Case cases[] = {
      {"a win in order", Played(4, 4, 10, 10, 3), Won(4, 3, 3, 30, 5)},
      {"one ball short", Played(4, 4, 9, 10, 3), Lost(4, 3)},
      {"a win without stars", Played(4, 4, 12, 10, 0), Won(4, 0, 0, 0, 5)},
      {"the last designed level", Played(10, 10, 10, 10, 1), With(Won(10, 1, 1, 10, 11), false, true)},
      {"a win in random play", Played(12, 3, 10, 10, 2), Won(12, 2, 2, 20, 13, 3, -1)},
      {"a loss in random play", Played(12, 3, 0, 10, 2), Lost(12, 2, 3)},
      {"the largest level number", Played(INT_MAX, 3, 10, 10, 3), Won(INT_MAX, 3, 3, 30, INT_MAX, 3, -1)},
      {"a replay adding a star", Replay(Played(6, 2, 20, 10, 3), 2), With(Won(2, 3, 1, 20), true)},
      {"a replay adding none", Replay(Played(6, 2, 20, 10, 3), 3), With(Won(2, 3, 0, 0), true)},
      {"a replay below the best", Replay(Played(6, 2, 20, 10, 1), 3), With(Won(2, 1, 0, 0), true)},
      {"a replay lost goes on", Replay(Played(6, 2, 5, 10, 3), 0), Lost(2, 3)},
      {"a replay in random play", Replay(Played(12, 2, 10, 10, 2), 0), With(Won(2, 2, 2, 20), true)},
      {"a replay lost in random play", Replay(Played(12, 2, 0, 10, 2), 0), Lost(2, 2)},
      {"the day's first daily win", Replay(Played(6, 5, 10, 10, 2), 0, true),
       With(Won(5, 2, 2, 70), true, false, true)},
      {"the daily level won again that day", Replay(Played(6, 5, 10, 10, 2), 0, true, true),
       With(Won(5, 2, 2, 20), true)},
      {"the daily level lost", Replay(Played(6, 5, 0, 10, 2), 0, true), Lost(5, 2)},
      // Level 8 pinned while the progress is at 21: reported as 8, no progress moves, paid as a replay.
      {"a pinned level's first win", Pinned(Played(21, 8, 60, 40, 3), 0), Won(8, 3, 3, 180)},
      {"a pinned level won again", Pinned(Played(21, 8, 60, 40, 3), 3), Won(8, 3, 0, 0)},
      {"a pinned level lost in random play", Pinned(Played(21, 8, 0, 40, 3), 0), Lost(8, 3)},
      {"a pinned last designed level", Pinned(Played(10, 10, 10, 10, 1), 0), Won(10, 1, 1, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideOutcome(c.facts), c.outcome) << c.name;
}

}  // namespace
}  // namespace game
