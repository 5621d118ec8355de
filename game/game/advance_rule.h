#pragma once
// When a sub-level is over, when its balls have come to rest short of the goal, and when the level can no longer
// be won: the rule the controller applies to its balls every frame, kept apart from the scene so that it reads,
// and is tested, as one table.

namespace game {

// What the balls of the current sub-level show in one frame.
struct SubLevelState {
  int ballsInPlay = 0;     // released balls that the goal box has not counted
  float speedSum = 0.0f;   // their speeds added up, world units/s: a total, not an average
  int ballsToRelease = 0;  // still in the exit tube
  bool drawing = false;    // a stroke is being drawn
  bool inkLeft = false;
  bool ballsStill = false;  // none has gone anywhere for a while, however it jitters or rocks in place
  // The goal box's count, and the most it can still add: every ball still in play, to come or carried on, grown
  // by every door ahead that can still give.
  long long collected = 0;
  long long reachable = 0;
  long long passMark = 0;
  // The board has given what the level needs of it: the pass mark counted on the last board, on an earlier one
  // the balls it must pass on stored in its tube.
  bool markMet = false;
};

enum class SubLevelVerdict {
  Playing,  // balls on their way, or more to come
  AtRest,   // nothing more will happen by itself: the countdown gives the player a last chance to draw
  Over,     // every ball is counted or out of play, none to come
  Decided,  // the balls have stopped with the mark already met: nothing the player could still do changes the result
  Lost,     // the pass mark is out of reach whatever happens now
};

SubLevelVerdict JudgeSubLevel(const SubLevelState& state);

}  // namespace game
