#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class SpherePattern { Plain, Stripes, Dots };

// Draws its object as a shaded sphere (a camera-facing impostor, not a mesh): `radius` and `center` in the
// object's space, the largest scale axis scaling the radius. It wears `color` when that is not transparent, else
// the object's MeshRenderer material colour if there is one (a disabled renderer hides it), else a colour of the
// palette; `pattern` is painted over it in white, and `highlight` scales the shine.
class SphereImpostor final : public Component {
 public:
  float radius = 0.5f;
  glm::vec3 center{0.0f};
  glm::vec4 color{0.0f};
  SpherePattern pattern = SpherePattern::Plain;
  float highlight = 1.0f;
};

}  // namespace engine
