#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace engine {

// Text shown in the world at its object's placement, facing the camera's way (labels on course elements).
class TextLabel final : public Component {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 0.3f;  // height of a capital letter, in world units
};

}  // namespace engine
