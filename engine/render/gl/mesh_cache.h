#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/buffers.h"

namespace engine {
struct Mesh;
}

namespace engine::gl {

// A mesh on the GPU: position, normal and uv per vertex, 32-bit indices.
struct GpuMesh {
  VertexArray vertexArray;
  Buffer vertices{GL_ARRAY_BUFFER};
  Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
  GLsizei indexCount = 0;
  std::uint64_t lastUsed = 0;
};

// GPU copies of meshes, keyed by their contents: game code replaces or rewrites meshes at will, and equal
// meshes (every built-in cube) share one copy. Copies unused for a few seconds of frames are dropped.
class MeshCache {
 public:
  // Null for a mesh with nothing to draw.
  const GpuMesh* Get(const Mesh& mesh);
  // Drops what has gone unused; call once a frame.
  void EndFrame();

 private:
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
