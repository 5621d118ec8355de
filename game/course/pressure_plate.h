#pragma once
// A pressure plate: while enough weight lies on it, its gate slides open.

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/course/bodies_inside.h"

namespace engine {
class RigidBody;
}

namespace game {

// On the object of a trigger lying over the plate: while the bodies inside weigh at least `weight` (a ball
// weighs 0.1, a drawn bar 20), `gate` slides by `openOffset` at `speed`; when they weigh less it slides back. A
// gate with a rigid body is moved by its velocity, so it pushes what is in its way. The plate and the gate wear
// the lit accent while the plate is weighed down.
class PressurePlate : public TriggerPart {
 public:
  PressurePlate() : TriggerPart(false) {}

  float weight = 1.0f;
  engine::Ref<engine::Transform> gate;
  glm::vec2 openOffset{0.0f, 1.0f};  // world units, from where the gate stands at the start
  float speed = 2.0f;                // units per second

  bool weighed() const { return weighed_; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  glm::vec2 closed_{0.0f};
  bool valid_ = false;
  bool weighed_ = false;
};

}  // namespace game
