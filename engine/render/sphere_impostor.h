#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

// Draws its object as a shaded sphere (a camera-facing impostor, not a mesh): `radius` and `center` in the
// object's space, the largest scale axis scaling the radius. It wears the object's MeshRenderer material colour
// if there is one (a disabled renderer hides it), else a colour of the palette.
class SphereImpostor final : public Component {
 public:
  float radius = 0.5f;
  glm::vec3 center{0.0f};
};

}  // namespace engine
