/*
 * Clears velocity along z from the line's rigid body every physics step, so the solid moves only
 * within its plane.
 */
#include "game/drawing/line_3d.h"

#include "engine/scene/scene_object.h"

namespace game {

void Line3D::FixedUpdate() {
  if (!rigidBody_) rigidBody_ = object().GetComponent<engine::RigidBody>();
  if (engine::RigidBody* body = rigidBody_.get()) {
    const glm::vec3 v = body->velocity();
    if (v.z != 0.0f) body->SetVelocity({v.x, v.y, 0.0f});
  }
}

}  // namespace game
