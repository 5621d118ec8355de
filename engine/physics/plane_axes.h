#pragma once
// Internal to engine/physics: where the physics plane lies in the world. Inside the simulation everything is in
// plane coordinates, x and y in the plane and z off it. The course plane is the world's x-y; the ground swaps
// the world's y and z, a mirror, so a turn in the plane is the opposite turn about the world's y.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

struct PlaneAxes {
  bool ground = false;

  explicit PlaneAxes(PhysicsPlane plane) : ground(plane == PhysicsPlane::Ground) {}

  // World to plane and back: the swap is its own inverse.
  glm::vec3 Swap(const glm::vec3& v) const { return ground ? glm::vec3(v.x, v.z, v.y) : v; }
  glm::quat Swap(const glm::quat& q) const {
    if (!ground) return q;
    const glm::mat3 mirror(1, 0, 0, 0, 0, 1, 0, 1, 0);
    return glm::quat_cast(mirror * glm::mat3_cast(q) * mirror);
  }
  // A world placement (local to world) as a placement in plane coordinates.
  glm::mat4 InPlane(const glm::mat4& localToWorld) const {
    if (!ground) return localToWorld;
    const glm::mat4 mirror(1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    return mirror * localToWorld;
  }
  // Degrees about the plane's normal, as Box2D turns, to degrees about the world's axis, and back.
  float Turn(float degrees) const { return ground ? -degrees : degrees; }
  // World Euler angles of a turn about the normal only.
  glm::vec3 EulerOf(float worldDegrees) const {
    return ground ? glm::vec3(0.0f, worldDegrees, 0.0f) : glm::vec3(0.0f, 0.0f, worldDegrees);
  }
};

}  // namespace engine::physics_detail
