#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class RigidBody;

// One point where two colliders touch, in world space. The normal points from the other collider towards the
// receiver's, the way the receiver is pushed.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// What a collision notification tells each side. The pointers are valid for the duration of the handler only.
struct Collision {
  Collider* collider = nullptr;      // the other side's collider
  RigidBody* rigidbody = nullptr;    // the other side's rigid body; null for a static collider
  Collider* thisCollider = nullptr;  // the receiver's own collider of the pair
  // The receiver's velocity minus the other side's at the first touch, in world units per second (z = 0).
  glm::vec3 relativeVelocity{0.0f};
  // Where the pair touched when it began; empty for exits.
  std::array<ContactPoint, 2> contacts{};
  int contactCount = 0;
};

}  // namespace engine
