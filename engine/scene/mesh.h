#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
};

// Geometry as the game builds it: plain arrays, shared by rendering and mesh colliders. Triangles index into
// `vertices`, three per triangle, front faces running clockwise as seen (left-handed world).
struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> tangents;
  Bounds bounds;

  // Smooth per-vertex normals from the triangles, facing the side from which the winding looks clockwise.
  void RecalculateNormals();
  void RecalculateBounds();
  // Per-vertex tangents from the triangles, normals and uv (w: the handedness of the uv frame).
  void RecalculateTangents();
};

}  // namespace engine
