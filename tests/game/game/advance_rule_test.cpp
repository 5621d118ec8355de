#include "game/game/advance_rule.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AdvanceRule, ByTheBallsOfTheSubLevel) {
  using V = SubLevelVerdict;
  struct Case {
    const char* name;
    SubLevelState state;
    V verdict;
  };
  // ballsInPlay, speedSum, ballsToRelease, drawing, inkLeft
  const Case cases[] = {
      {"every ball counted or gone", {0, 0.0f, 0, false, true}, V::Over},
      {"counted balls still rolling in the box", {0, 0.0f, 0, true, false}, V::Over},
      {"none yet, more to come", {0, 0.0f, 3, false, true}, V::Playing},
      {"resting", {5, 0.05f, 0, false, true}, V::AtRest},
      {"resting at the bound", {5, 0.1f, 0, false, true}, V::AtRest},
      {"resting while drawing", {5, 0.05f, 0, true, true}, V::Playing},
      {"resting with balls to come", {5, 0.05f, 3, false, true}, V::Playing},
      {"crawling with ink left", {5, 0.2f, 0, false, true}, V::Playing},
      {"crawling with the ink spent", {5, 0.2f, 0, false, false}, V::AtRest},
      {"crawling at the bound, ink spent", {5, 0.3f, 0, false, false}, V::AtRest},
      {"rolling, ink spent", {5, 0.35f, 0, false, false}, V::Playing},
      {"rolling", {5, 3.0f, 0, false, true}, V::Playing},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeSubLevel(c.state), c.verdict) << c.name;
}

}  // namespace
}  // namespace game
