#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_lists.h"
#include "engine/render/gl/buffers.h"
#include "engine/render/gl/frame_view.h"
#include "engine/render/gl/program.h"

namespace engine::gl {

// Camera-facing quads, one instance each, all in one draw: balls shaded as glossy spheres, particles as soft
// blobs. Both test depth without writing it, so that the course hides them and they never hide each other's
// softened rims.
class BillboardPass {
 public:
  BillboardPass();
  bool Init(std::string& error);
  void DrawBalls(const std::vector<BallInstance>& balls, const FrameView& view, const Lighting& light);
  void DrawParticles(const std::vector<ParticleInstance>& particles, const FrameView& view);

 private:
  void Draw(VertexArray& array, std::size_t count);

  Buffer corners_{GL_ARRAY_BUFFER};
  VertexArray ballArray_;  // balls carry a pattern and highlight that particles have not
  Buffer ballInstances_{GL_ARRAY_BUFFER};
  VertexArray vertexArray_;
  Buffer instances_{GL_ARRAY_BUFFER};
  Program balls_;
  Program particles_;
  GLint ballViewProjection_ = -1, ballRight_ = -1, ballUp_ = -1, ballToCamera_ = -1;
  GLint ballSun_ = -1, ballHalfway_ = -1, ballPixelsHigh_ = -1, ballSky_ = -1, ballGround_ = -1;
  GLint particleViewProjection_ = -1, particleRight_ = -1, particleUp_ = -1;
};

}  // namespace engine::gl
