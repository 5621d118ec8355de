#pragma once
// A bumper or spring pad: whatever ball touches it leaves at one speed.

#include "engine/scene/component.h"

namespace game {

// On the object of a solid collider: a ball that touches it is sent off at `speed`, whatever speed and way it
// came with: from a pad (a box) along the pad's own up, so it throws every ball the same way, even one striking
// its end; from a round bumper (a sphere) away from where it struck. It wears the lit accent for a moment after
// each kick.
class Bumper : public engine::Component {
 public:
  float speed = 4.0f;  // units per second, away from the surface

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void FixedUpdate() override;

 private:
  int litSteps_ = 0;
};

}  // namespace game
