#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Random;

// Where a system's particles are born, in its object's local space. Cones and boxes emit along +z, the way
// the object faces.
enum class EmitterShape {
  Point,   // at the origin, in every direction
  Sphere,  // anywhere inside the radius, moving straight outwards
  Cone,    // on a disc of the radius across +z, tilted outwards up to the angle at the rim
  Box,     // anywhere inside the box centred on the origin, moving along +z
};

struct EmitterSample {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// One birth place and direction. `angleDegrees` is the cone's half-angle, kept within 0..89.
EmitterSample SampleEmitterShape(EmitterShape shape, float radius, float angleDegrees, glm::vec3 boxSize,
                                 Random& random);

}  // namespace engine
