#include "game/game/advance_rule.h"

namespace game {
namespace {

constexpr float kCrawlingSpeed = 0.3f;   // the whole sub-level's balls, together: nothing that will arrive soon
constexpr float kSettlingSpeed = 0.15f;  // per ball, on average: a pile that has all but settled

}  // namespace

SubLevelVerdict JudgeSubLevel(const SubLevelState& state) {
  if (state.ballsToRelease == 0 && state.ballsInPlay == 0) return SubLevelVerdict::Over;
  if (state.collected + state.reachable < state.passMark) return SubLevelVerdict::Lost;
  if (state.ballsToRelease > 0) return SubLevelVerdict::Playing;
  // A player drawing may be about to free them; balls that crawl or only shake in place are waited for no longer
  // than the countdown, which any ball counted or any ink spent calls off again.
  if (state.drawing && state.inkLeft) return SubLevelVerdict::Playing;
  // Balls that have truly stopped with the mark met leave nothing to wait for; balls that only crawl may still be
  // on their way, and a board short of its mark keeps the rescue countdown.
  if (state.ballsStill && state.markMet) return SubLevelVerdict::Decided;
  const bool settling = state.speedSum <= kSettlingSpeed * static_cast<float>(state.ballsInPlay);
  return state.speedSum <= kCrawlingSpeed || settling || state.ballsStill ? SubLevelVerdict::AtRest
                                                                          : SubLevelVerdict::Playing;
}

}  // namespace game
