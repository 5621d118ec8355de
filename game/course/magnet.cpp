/*
 * Each fixed step asks the physics world for the colliders round the centre and pulls the free
 * balls among them. The accent follows whether a ball was pulled in that step.
 */
#include "game/course/magnet.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/course/bodies_inside.h"
#include "game/course/part_look.h"

namespace game {

void Magnet::FixedUpdate() {
  engine::PhysicsWorld* physics = world().services().Get<engine::PhysicsWorld>();
  if (!physics) return;
  const glm::vec3 centre = transform().position();
  bool holding = false;
  // The query answers in the physics world's own order, which is the same in every replay.
  for (engine::Collider* collider :
       physics->OverlapCircle(centre, radius, engine::kAllLayers, engine::TriggerQuery::Ignore)) {
    if (!IsBall(*collider)) continue;
    engine::RigidBody& ball = *collider->attachedRigidbody();
    if (ball.isKinematic) continue;
    glm::vec3 toward = centre - ball.transform().position();
    toward.z = 0.0f;
    const float distance = glm::length(toward);
    // On the very centre the direction would be a division by zero. A ball can overlap the circle
    // with its own centre outside, where the pull would turn negative.
    if (!(distance > 1e-4f) || distance >= radius) continue;
    holding = true;
    // With strength 20 and radius 1, a ball 0.25 away gets 15 units/s².
    const float pull = strength * (1.0f - distance / radius);
    ball.AddForce(toward / distance * (pull * ball.mass));
  }
  if (holding != lit_) {
    lit_ = holding;
    Tint(object(), lit_ ? kAccentLit : kAccent);
  }
}

}  // namespace game
