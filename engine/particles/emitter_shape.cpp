#include "engine/particles/emitter_shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>

#include "engine/platform/random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kMaxConeAngle = 89.0f;  // beyond this the tilt runs off to infinity

// Even over the sphere: an even height and an even angle around it.
glm::vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float around = random.Range(0.0f, kTwoPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(around), ring * std::sin(around), z};
}

}  // namespace

EmitterSample SampleEmitterShape(EmitterShape shape, float radius, float angleDegrees, glm::vec3 boxSize,
                                 Random& random) {
  switch (shape) {
    case EmitterShape::Point: return {glm::vec3(0.0f), RandomDirection(random)};
    case EmitterShape::Sphere: {
      const glm::vec3 direction = RandomDirection(random);
      // The cube root spreads births evenly through the volume instead of crowding the centre.
      return {direction * (radius * std::cbrt(random.Value())), direction};
    }
    case EmitterShape::Cone: {
      const float reach = std::sqrt(random.Value());  // even over the disc's area
      const float around = random.Range(0.0f, kTwoPi);
      const glm::vec2 onDisc(reach * std::cos(around), reach * std::sin(around));
      const float tilt = std::tan(glm::radians(std::clamp(angleDegrees, 0.0f, kMaxConeAngle)));
      return {glm::vec3(onDisc * radius, 0.0f), glm::normalize(glm::vec3(onDisc * tilt, 1.0f))};
    }
    case EmitterShape::Box: {
      const float x = random.Range(-0.5f, 0.5f);
      const float y = random.Range(-0.5f, 0.5f);
      const float z = random.Range(-0.5f, 0.5f);
      return {glm::vec3(x, y, z) * boxSize, glm::vec3(0.0f, 0.0f, 1.0f)};
    }
  }
  return {};
}

}  // namespace engine
