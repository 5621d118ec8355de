#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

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

// The world-space box a label's text covers on the screen's plane, centred on its object: the width from the
// advances of the game's font (Lato Black) at most 10 % wide of the drawn text, the height of a capital with room
// for a descender. For layout without the font (the simulator, the course's own fitting); the window draws the
// exact glyphs.
glm::vec2 TextLabelExtent(std::string_view text, float fontSize);

}  // namespace engine
