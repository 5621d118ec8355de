#pragma once
// A line solid: the physical bar made from one stroke.

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"

namespace game {

// Marks a line solid's root. Every physics step it clears the body's velocity out of the course plane, as the
// design asks; the planar physics never gives the body one, so this never has anything to do.
class Line3D : public engine::Component {
 protected:
  void FixedUpdate() override;

 private:
  engine::Ref<engine::RigidBody> rigidBody_;
};

}  // namespace game
