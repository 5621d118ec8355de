#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

// A sphere in its object's local space, scaled by the largest axis of the object's scale; in the plane, a circle.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}

  glm::vec3 center{0.0f};  // local
  float radius = 0.5f;     // local
};

}  // namespace engine
