/*
 * Collision enter and exit keep the set of touching bodies; each fixed step sets their speed along
 * the belt, then slides the tread children to match.
 */
#include "game/course/conveyor.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "engine/time/fixed_stepper.h"

namespace game {
namespace {}  // namespace

void Conveyor::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) touching_.Enter(*collision.collider);
}

void Conveyor::OnCollisionExit(const engine::Collision& collision) {
  if (collision.collider) touching_.Exit(*collision.collider);
}

void Conveyor::FixedUpdate() {
  glm::vec3 along = transform().right();
  along.z = 0.0f;
  if (glm::dot(along, along) < 1e-12f) return;
  along = glm::normalize(along);
  for (const auto& body : touching_.Current()) {
    const glm::vec3 velocity = body->velocity();
    // Replaces only the part along the belt: at speed 2 on a level belt, (0.5, -1, 0) gains 1.5
    // along x and becomes (2, -1, 0).
    body->SetVelocity(velocity + (speed - glm::dot(velocity, along)) * along);
  }
  // The treads live in the belt's scaled space, where its length is 1.
  const float length = transform().lossyScale().x;
  if (!(std::abs(length) > 1e-6f)) return;
  const float shift = speed * engine::kFixedStep / length;
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::Transform& tread = *transform().GetChild(i);
    if (!tread.object().name().starts_with("Tread")) continue;
    glm::vec3 at = tread.localPosition();
    // Wraps into -0.5..0.5 for either direction of travel: 0.48 + 0.04 = 0.52 comes out as -0.48.
    at.x = std::remainder(at.x + shift, 1.0f);
    tread.SetLocalPosition(at);
  }
}

}  // namespace game
