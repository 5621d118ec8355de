#pragma once

#include <deque>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A fading ribbon behind its moving object: it records the object's world position each frame and forgets
// points older than `time` seconds of game time.
class TrailRenderer final : public Component {
 public:
  float time = 0.3f;
  float startWidth = 0.08f;
  float endWidth = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.01f;

  struct Point {
    glm::vec3 position;
    double time;
  };
  const std::deque<Point>& points() const { return points_; }

  void OnEnable() override { points_.clear(); }
  void LateUpdate() override;

 private:
  std::deque<Point> points_;
};

}  // namespace engine
