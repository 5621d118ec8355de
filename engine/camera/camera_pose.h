#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where a camera is and how it sees: world position, world rotation (forward is local +z) and the vertical
// field of view in degrees. Virtual cameras compute one; the blender carries the rendering camera to it.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

// The rotation whose forward (+z) runs along `direction` and whose up leans as close to `up` as it can.
// Looking straight along `up` the screen's top turns towards +z (or +x when `up` is z itself); a zero
// direction gives the identity.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0.0f, 1.0f, 0.0f});

// `from` at t = 0, `to` at t = 1: positions and fields of view in a straight line, rotations along the
// shorter arc.
CameraPose Mix(const CameraPose& from, const CameraPose& to, float t);

}  // namespace engine
