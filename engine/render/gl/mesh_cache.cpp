/*
 * Turns a scene mesh into a vertex array with interleaved vertices and checked indices, and keeps
 * it under a hash of the mesh's contents. Get hashes the mesh on each call, builds a GPU copy when
 * the key is new, and stamps it with the current frame. EndFrame advances that frame count and
 * drops copies whose stamp is too old, so a pointer from Get should not be kept past it.
 */
#include "engine/render/gl/mesh_cache.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/mesh.h"

namespace engine::gl {
namespace {

// A copy last used in frame 10 survives through frame 310 and goes when the count reaches 311.
constexpr std::uint64_t kKeepFrames = 300;

template <class T>
std::uint64_t HashOf(const std::vector<T>& values, std::uint64_t seed) {
  const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
  const std::uint64_t h = std::hash<std::string_view>{}(bytes);
  // Mixing in the seed makes the result depend on the order in which the arrays are chained.
  return seed ^ (h + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

}  // namespace

const GpuMesh* MeshCache::Get(const Mesh& mesh) {
  if (mesh.vertices.empty() || mesh.triangles.size() < 3) return nullptr;
  std::uint64_t key = HashOf(mesh.vertices, mesh.vertices.size());
  key = HashOf(mesh.triangles, key);
  key = HashOf(mesh.normals, key);
  key = HashOf(mesh.uv, key);
  auto it = meshes_.find(key);
  if (it == meshes_.end()) {
    // Meshes without normals get smooth ones; indices outside the vertices are dropped with their triangle.
    Mesh normalised;
    const Mesh* source = &mesh;
    if (mesh.normals.size() != mesh.vertices.size()) {
      normalised = mesh;
      normalised.RecalculateNormals();
      source = &normalised;
    }
    std::vector<Vertex> vertices(source->vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      // Missing normals or uvs get a fixed value, so a short array is never read past its end.
      vertices[i] = {source->vertices[i], i < source->normals.size() ? source->normals[i] : glm::vec3(0, 0, -1),
                     i < source->uv.size() ? source->uv[i] : glm::vec2(0.0f)};
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(source->triangles.size());
    const auto count = static_cast<int>(vertices.size());
    // One or two leftover indices are ignored: with 7 indices, t takes 0 and 3 only.
    for (std::size_t t = 0; t + 2 < source->triangles.size(); t += 3) {
      const int a = source->triangles[t], b = source->triangles[t + 1], c = source->triangles[t + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
      indices.insert(indices.end(),
                     {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)});
    }
    auto gpu = std::make_unique<GpuMesh>();
    gpu->vertexArray.Bind();
    gpu->vertices.Upload(vertices.data(), vertices.size() * sizeof(Vertex), GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    // The vertex array records the element buffer binding, so this upload has to happen while it
    // is bound.
    gpu->indices.Upload(indices.data(), indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
    gpu->indexCount = static_cast<GLsizei>(indices.size());
    BindVertexArray(0);
    it = meshes_.emplace(key, std::move(gpu)).first;
  }
  it->second->lastUsed = frame_;
  // A mesh whose triangles were all dropped stays cached with a count of 0, which saves rebuilding
  // it on the next call.
  return it->second->indexCount > 0 ? it->second.get() : nullptr;
}

void MeshCache::EndFrame() {
  ++frame_;
  std::erase_if(meshes_, [this](const auto& entry) { return frame_ - entry.second->lastUsed > kKeepFrames; });
}

}  // namespace engine::gl
