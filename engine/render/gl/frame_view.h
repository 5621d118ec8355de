#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::gl {

// Where one frame is seen from, as every pass needs it. Directions are world-space unit vectors.
struct FrameView {
  glm::mat4 viewProjection{1.0f};  // OpenGL convention (Camera::ViewProjectionGL)
  glm::vec3 camera{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float pixelsHigh = 1.0f;  // the drawable's height: what an edge one pixel wide measures
};

// The one light of the scene: a sun high on the left, in front (towards the viewer), and a sky that lights
// what faces up more than what faces down.
struct Lighting {
  glm::vec3 toSun{-0.38f, 0.78f, -0.50f};  // normalised where it is used
  glm::vec3 sky{0.80f, 0.84f, 0.95f};
  glm::vec3 ground{0.52f, 0.50f, 0.60f};
};

}  // namespace engine::gl
