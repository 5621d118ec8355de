#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

// A box in its object's local space; in the plane, the box's cross-section (a rectangle when it stands upright).
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}

  glm::vec3 center{0.0f};  // local
  glm::vec3 size{1.0f};    // local edge lengths
};

}  // namespace engine
