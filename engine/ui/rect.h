#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

// An axis-aligned rectangle; min is its bottom-left corner.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so that two elements side by side both answer for the seam.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
