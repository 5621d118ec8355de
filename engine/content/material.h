#pragma once

#include <filesystem>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

// How a surface is drawn. Plain data read from content; the renderer turns it into GPU state.
//   {"kind": "material", "color": [r, g, b, a], "texture": "line.png", "shader": "Standard", "lit": true}
struct Material {
  glm::vec4 color{1.0f};          // linear rgba, multiplied with the texture
  std::filesystem::path texture;  // the image file (resolved beside the material file); empty: none
  std::string shader;             // empty: the renderer's default
  bool lit = true;                // false: ambient colour only, no lights
};

}  // namespace engine
