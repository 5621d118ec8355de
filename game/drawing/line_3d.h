#pragma once
// A line solid: the physical bar made from one stroke.

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"

namespace game {

// Marks a line solid's root and holds it to the course plane every physics step.
class Line3D : public engine::Component {
 protected:
  void FixedUpdate() override;

 private:
  engine::Ref<engine::RigidBody> rigidBody_;
};

}  // namespace game
