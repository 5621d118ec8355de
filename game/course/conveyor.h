#pragma once
// A conveyor belt: what lies on it is carried along.

#include "engine/scene/component.h"
#include "game/course/bodies_inside.h"

namespace game {

// On the object of a solid collider, scaled to the belt's length along its own x: every body touching it moves
// along the belt at `speed` (its speed across the belt is its own), so balls ride up a slope or against a push,
// and a bar dropped on it is carried too. Children named "Tread…" run along the belt at that speed, wrapping round
// its ends, so the player sees which way it goes; they should carry no collider.
class Conveyor : public engine::Component {
 public:
  float speed = 1.0f;  // units per second along the belt's x; negative runs the other way

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void FixedUpdate() override;

 private:
  BodiesInside touching_;
};

}  // namespace game
