#pragma once

#include <vector>

#include "engine/input/finger.h"
#include "engine/input/finger_subscription.h"
#include "engine/input/first_finger.h"
#include "engine/scene/component.h"
#include "game/runner/walk_l_r.h"

namespace game {

class PlayerCharactor;

// Steers the player's runner with the finger: a touch starts the race, a horizontal drag moves it sideways.
class PlayerController : public engine::Component {
 public:
  engine::Ref<PlayerCharactor> charactor;  // on its own object, found before the first frame
  Walk_L_R walk_l_r;

  void FingerDown(const engine::Finger& finger);
  void FingerUpdate(const engine::Finger& finger);
  void FingerUp(const engine::Finger& finger);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  std::vector<engine::FingerSubscription> subscriptions_;
  engine::FirstFinger steering_;  // the finger that steers; others are ignored until it lifts
};

}  // namespace game
