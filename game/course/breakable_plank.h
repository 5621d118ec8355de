#pragma once
// A plank that gives way after so many balls have landed on it.

#include "engine/scene/component.h"

namespace game {

// On the object of a solid collider: every ball that comes to touch it counts, and the `hits`-th breaks it (the
// object leaves the course and what lay on it falls). With `hits` 1 it is a one-shot plank. Its colour fades from
// the lit accent towards the course's grey as its hits are spent, so the player sees how much it has left.
class BreakablePlank : public engine::Component {
 public:
  int hits = 1;

  int hitsLeft() const { return hits - taken_; }

 protected:
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void ShowWear();
  int taken_ = 0;
};

}  // namespace game
