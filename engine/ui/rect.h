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

// Edges of the screen the interface keeps clear of, in pixels: a phone's notch, rounded corners and home bar.
struct Insets {
  float top = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  float right = 0.0f;

  // The screen less the insets; an inset that would leave less than a pixel is dropped.
  Rect Within(glm::vec2 screen) const;

  friend bool operator==(const Insets&, const Insets&) = default;
};

inline Rect Insets::Within(glm::vec2 screen) const {
  Rect rect{{left, bottom}, {screen.x - right, screen.y - top}};
  if (rect.max.x - rect.min.x < 1.0f) rect.min.x = 0.0f, rect.max.x = screen.x;
  if (rect.max.y - rect.min.y < 1.0f) rect.min.y = 0.0f, rect.max.y = screen.y;
  return rect;
}

}  // namespace engine::ui
