#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_lists.h"
#include "engine/render/gl/frame_view.h"
#include "engine/render/gl/program.h"

namespace engine::gl {

class MeshCache;
class TextureCache;

// Meshes with their materials. Opaque ones write depth and cull back faces (clockwise fronts, as content winds
// them); translucent ones come after, far to near, testing depth without writing it.
class MeshPass {
 public:
  bool Init(std::string& error);
  void Draw(const std::vector<MeshDraw>& draws, bool translucent, const FrameView& view, const Lighting& light,
            MeshCache& meshes, TextureCache& textures);

 private:
  Program program_;
  GLint viewProjection_ = -1, model_ = -1, normalMatrix_ = -1, color_ = -1, lit_ = -1, smooth_ = -1, cube_ = -1;
  GLint textured_ = -1, texture_ = -1, camera_ = -1, sun_ = -1, sky_ = -1, ground_ = -1;
};

}  // namespace engine::gl
