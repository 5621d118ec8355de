#pragma once

#include <span>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/buffers.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/textures.h"
#include "engine/render/quad_batch.h"

namespace engine::gl {

// A stretch of a quad batch drawn with one sprite texture (null: none needed).
struct QuadRun {
  std::size_t first = 0;  // vertex
  std::size_t count = 0;
  const Texture* sprite = nullptr;
};

// Interface and label quads, in the order given, blended, with no depth test.
class QuadPass {
 public:
  QuadPass();
  bool Init(std::string& error);
  // `font` may be null when no font could be had (texts are then absent from the batch).
  void Draw(const QuadBatch& batch, std::span<const QuadRun> runs, const glm::mat4& transform, const Texture* font);

 private:
  VertexArray vertexArray_;
  Buffer vertices_{GL_ARRAY_BUFFER};
  Texture blank_;
  Program program_;
  GLint transform_ = -1, sprite_ = -1, font_ = -1, onEdge_ = -1, perPixel_ = -1, outline_ = -1;
};

}  // namespace engine::gl
