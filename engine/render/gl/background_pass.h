#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/render/gl/buffers.h"
#include "engine/render/gl/program.h"

namespace engine::gl {

// The sky behind the course: a vertical gradient around the camera's background colour, lighter at the top.
class BackgroundPass {
 public:
  bool Init(std::string& error);
  void Draw(glm::vec4 background);

 private:
  VertexArray vertexArray_;  // empty: the vertex shader makes its own corners
  Program program_;
  GLint top_ = -1, bottom_ = -1;
};

}  // namespace engine::gl
