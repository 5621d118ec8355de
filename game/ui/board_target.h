#pragma once
// What a level of several boards asks of the board in play.

#include <string>

#include "engine/scene/ref.h"
#include "game/core/base_behaviour.h"

namespace game {

// On the level's interface, for levels of more than one board: from the first board, a line with the board's
// place, the fewest balls it must pass on for the pass mark to stay within reach, and that mark ("Board 1/3 ·
// pass on 15 · 45 at the end"); at each hand-over, for a while, what was handed on.
class BoardTarget : public BaseBehaviour {
 public:
  engine::Ref<engine::SceneObject> line;   // "BoardTarget"
  engine::Ref<engine::SceneObject> toast;  // the layout's "Toast", which shows over the line's place

  // The line for the current state of play; empty when there is nothing to say (a single board, a race).
  static std::string Describe(int board, int boards, int passOn, int needed);
  static std::string DescribeHandOver(int board, int boards, int handedOn);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int shownBoard_ = 0;
  float announcedUntil_ = 0.0f;  // game time until which the hand-over is announced
};

}  // namespace game
