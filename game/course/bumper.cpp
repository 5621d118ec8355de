#include "game/course/bumper.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/course/bodies_inside.h"
#include "game/course/part_look.h"

namespace game {
namespace {

constexpr int kLitSteps = 6;  // fixed steps the pad stays lit after a kick: long enough to be seen at 60 fps

}  // namespace

void Bumper::OnCollisionEnter(const engine::Collision& collision) {
  engine::RigidBody* body = collision.rigidbody;
  if (!collision.collider || !body || body->isKinematic || !IsBall(*collision.collider)) return;
  // A pad throws along its own up, even a ball that strikes its end; a round bumper away from where it was
  // struck (the normal points from the ball towards the bumper).
  const bool round = collision.thisCollider && collision.thisCollider->shape() == engine::Collider::Shape::Sphere;
  glm::vec3 away = !round                       ? transform().up()
                   : collision.contactCount > 0 ? -collision.contacts[0].normal
                                                : body->object().transform().position() - transform().position();
  away.z = 0.0f;
  if (glm::dot(away, away) < 1e-12f) return;
  away = glm::normalize(away);
  body->SetVelocity(speed * away);
  litSteps_ = kLitSteps;
  Tint(object(), kAccentLit);
}

void Bumper::FixedUpdate() {
  if (litSteps_ == 0) return;
  if (--litSteps_ == 0) Tint(object(), kAccent);
}

}  // namespace game
