#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/material.h"
#include "engine/scene/component.h"

namespace engine {

// A flat ribbon through points (world space unless useWorldSpace is off), drawn with caps and corners.
class LineRenderer final : public Component {
 public:
  std::shared_ptr<const Material> material;
  std::vector<glm::vec3> points;
  float width = 0.1f;
  glm::vec4 color{1.0f};
  bool useWorldSpace = true;
  int cornerVertices = 4;
  int capVertices = 4;
};

}  // namespace engine
