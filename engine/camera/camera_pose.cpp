#include "engine/camera/camera_pose.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kParallel = 1e-12f;  // squared sine below which two directions count as parallel

float LengthSquared(const glm::vec3& v) { return glm::dot(v, v); }

}  // namespace

glm::quat LookRotation(glm::vec3 direction, glm::vec3 up) {
  if (LengthSquared(direction) == 0.0f) return {1.0f, 0.0f, 0.0f, 0.0f};
  const glm::vec3 forward = glm::normalize(direction);
  // Left-handed with x right, y up, z forward: right = up x forward, and the corrected up = forward x right.
  glm::vec3 right = glm::cross(up, forward);
  if (LengthSquared(right) <= kParallel * LengthSquared(up)) {
    const glm::vec3 fallbackUp = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    right = glm::cross(fallbackUp, forward);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

CameraPose Mix(const CameraPose& from, const CameraPose& to, float t) {
  return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
          from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
}

}  // namespace engine
