#pragma once

#include <string>

#include "engine/render/gl/buffers.h"
#include "engine/render/gl/frame_view.h"
#include "engine/render/gl/program.h"
#include "engine/render/ribbon.h"

namespace engine::gl {

// Ribbons (lines, trails) in one draw per mesh, both faces, testing depth without writing it.
class RibbonPass {
 public:
  RibbonPass();
  bool Init(std::string& error);
  void Draw(const RibbonMesh& ribbons, const FrameView& view);

 private:
  VertexArray vertexArray_;
  Buffer vertices_{GL_ARRAY_BUFFER};
  Buffer indices_{GL_ELEMENT_ARRAY_BUFFER};
  Program program_;
  GLint viewProjection_ = -1;
};

}  // namespace engine::gl
