/*
 * Pins down how a sub-level's balls, ink and score become one verdict. A single loop judges each
 * state in a table against its expected verdict. Neighbouring rows often differ in one field,
 * which shows where a bound lies or which condition outranks another.
 */
#include "game/game/advance_rule.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AdvanceRule, ByTheBallsOfTheSubLevel) {
  using V = SubLevelVerdict;
  struct Case {
    const char* name;
    // Filled by position, so reordering the struct's fields can change what a row means while it
    // still compiles. Fields a row leaves out take their defaults.
    SubLevelState state;
    // Rest depends on the ball count as well as the speed sum: 40 balls rest at 5.9 (0.1475 each)
    // and play at 6.1 (0.1525 each), yet one ball rests at 0.3. The mark is lost once collected
    // plus reachable falls below it: 5 + 4 misses 10, 5 + 5 does not.
    V verdict;
  };
  // ballsInPlay, speedSum, ballsToRelease, drawing, inkLeft, ballsStill, collected, reachable, passMark, markMet
  const Case cases[] = {
      {"every ball counted or gone", {0, 0.0f, 0, false, true}, V::Over},
      {"counted balls still rolling in the box, short of the mark",
       {0, 0.0f, 0, true, false, false, 3, 0, 10},
       V::Over},
      {"none yet, more to come", {0, 0.0f, 3, false, true}, V::Playing},
      {"resting", {5, 0.05f, 0, false, true}, V::AtRest},
      {"resting while drawing", {5, 0.05f, 0, true, true}, V::Playing},
      {"resting with balls to come", {5, 0.05f, 3, false, true}, V::Playing},
      {"crawling with ink left", {1, 0.2f, 0, false, true}, V::AtRest},
      {"crawling at the bound", {1, 0.3f, 0, false, true}, V::AtRest},
      {"crawling while drawing", {1, 0.2f, 0, true, true}, V::Playing},
      {"crawling while the last ink runs out", {1, 0.2f, 0, true, false}, V::AtRest},
      {"one ball rolling", {1, 0.35f, 0, false, false}, V::Playing},
      {"a pile all but settled", {40, 5.9f, 0, false, true}, V::AtRest},
      {"a pile still sliding", {40, 6.1f, 0, false, true}, V::Playing},
      {"shaking in place", {40, 30.0f, 0, false, true, true}, V::AtRest},
      {"shaking in place while drawing", {40, 30.0f, 0, true, true, true}, V::Playing},
      {"rolling", {5, 3.0f, 0, false, true}, V::Playing},
      {"the mark just within reach", {5, 3.0f, 0, false, true, false, 5, 5, 10}, V::Playing},
      {"the mark out of reach", {5, 3.0f, 0, false, true, false, 5, 4, 10}, V::Lost},
      {"out of reach with balls to come", {5, 3.0f, 3, false, true, false, 0, 8, 10}, V::Lost},
      {"no mark to reach", {5, 3.0f, 0, false, true, false, 0, 5, 0}, V::Playing},
      {"stopped with the mark met", {5, 0.0f, 0, false, true, true, 10, 5, 10, true}, V::Decided},
      {"stopped short of the mark", {5, 0.0f, 0, false, true, true, 5, 5, 10, false}, V::AtRest},
      {"slowing with the mark met", {5, 0.05f, 0, false, true, false, 10, 5, 10, true}, V::AtRest},
      {"stopped with the mark met, drawing", {5, 0.0f, 0, true, true, true, 10, 5, 10, true}, V::Playing},
      {"stopped with the mark met, more to come", {5, 0.0f, 3, false, true, true, 10, 5, 10, true}, V::Playing},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeSubLevel(c.state), c.verdict) << c.name;
}

}  // namespace
}  // namespace game
