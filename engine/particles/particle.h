#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One particle, copied out of (and back into) a system's arrays. Positions and velocities are in the system's
// simulation space: world space, or the local space of the system's object.
struct Particle {
  std::uint32_t id = 0;  // unique within its system, rising in order of birth
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};        // units per second
  glm::vec4 color{1.0f};           // rgba
  float size = 1.0f;               // diameter, world units
  float remainingLifetime = 0.0f;  // seconds; a particle whose time has run out (0 or less) dies
  float startLifetime = 0.0f;      // seconds it was born with
};

}  // namespace engine
