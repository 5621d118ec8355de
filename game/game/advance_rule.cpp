#include "game/game/advance_rule.h"

namespace game {
namespace {

constexpr float kRestingSpeed = 0.1f;   // the whole sub-level's balls, together
constexpr float kCrawlingSpeed = 0.3f;  // too slow to matter once no line can be drawn to help them

}  // namespace

SubLevelVerdict JudgeSubLevel(const SubLevelState& state) {
  if (state.ballsToRelease > 0) return SubLevelVerdict::Playing;
  if (state.ballsInPlay == 0) return SubLevelVerdict::Over;
  const bool resting = state.speedSum <= kRestingSpeed && !state.drawing;
  const bool crawlingWithoutInk = state.speedSum > kRestingSpeed && state.speedSum <= kCrawlingSpeed && !state.inkLeft;
  return resting || crawlingWithoutInk ? SubLevelVerdict::AtRest : SubLevelVerdict::Playing;
}

}  // namespace game
