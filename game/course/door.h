#pragma once
// A multiplier door: adds, multiplies or removes balls.

#include <glm/vec2.hpp>

#include "game/core/base_behaviour.h"
#include "game/game/ball_gain.h"

namespace game {

// A gate that changes the number of balls: adding (type 0, "+m" once, to the first ball), multiplying (type 1,
// "Xm" for every new ball) or reducing (type 2, "-m", swallowing balls until its count is used up).
class Door : public BaseBehaviour, public BallGain {
 public:
  // What a level file may set for `mult`, both ends included: any playable course, and never more clones than a
  // level can take. 0 and below are doors that give nothing (and a reducing one that takes nothing); the floor
  // only keeps the count's arithmetic far from overflow.
  static constexpr int kMinMult = -100;
  static constexpr int kMaxMult = 100;

  int mult = 0;
  int id = 0;  // recorded in each ball's DoorIdList; a door ignores balls that carry it
  int type = 0;
  engine::Ref<engine::Transform> multText;
  bool isTrigger = false;  // an adding door has paid out

  long long BallsAdded() const override;
  long long BallsMultiplied() const override;

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ShowLabel();
  void CloneOne();
  void LeaveSpentMark();
  glm::vec2 FrameSize() const;  // the door's panel in world units, or its trigger where it has no panel

  float labelSize_ = 0.3f;  // the label's font size as the level gives it

  int pendingClones_ = 0;  // scheduled, not yet made
};

}  // namespace game
