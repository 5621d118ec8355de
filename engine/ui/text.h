#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/component.h"

namespace engine::ui {

// Where the lines sit inside the rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Text drawn inside its object's RectTransform. Texts never take the pointer.
class Text final : public Component {
 public:
  std::string text;   // UTF-8; "\n" breaks a line
  int fontSize = 40;  // em height, in canvas units
  glm::vec4 color{1.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
