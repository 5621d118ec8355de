/*
 * Fills in a mesh's normals, bounds and tangents from its geometry, replacing what was there. Each
 * result is a snapshot and does not follow later edits of the vertices. Normals have to be in
 * place before tangents, which are built from them and from the uv.
 */
#include "engine/scene/mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  const int count = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // In the left-handed world, (b - a) x (c - a) of a triangle seen clockwise points toward the viewer.
    const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is as long as twice the triangle's area, so larger triangles pull a shared
    // normal harder.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    n = length > 0.0f ? n / length : glm::vec3(0.0f);
  }
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  glm::vec3 lo = vertices.front();
  glm::vec3 hi = vertices.front();
  for (const glm::vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds.center = (lo + hi) * 0.5f;
  bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateTangents() {
  const std::size_t count = vertices.size();
  if (uv.size() != count || normals.size() != count) return;
  std::vector<glm::vec3> along(count, glm::vec3(0.0f));
  std::vector<glm::vec3> across(count, glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // A negative index turns into a huge unsigned one, so the single upper test below refuses it
    // too.
    const auto a = static_cast<std::size_t>(triangles[i]);
    const auto b = static_cast<std::size_t>(triangles[i + 1]);
    const auto c = static_cast<std::size_t>(triangles[i + 2]);
    if (a >= count || b >= count || c >= count) continue;
    const glm::vec3 e1 = vertices[b] - vertices[a];
    const glm::vec3 e2 = vertices[c] - vertices[a];
    const glm::vec2 d1 = uv[b] - uv[a];
    const glm::vec2 d2 = uv[c] - uv[a];
    // Solves e1 = d1.x * s + d1.y * t, and e2 likewise: with d1 = (2, 0) and d2 = (0, 1), det is
    // 2, s is e1 / 2 and t is e2.
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (det == 0.0f) continue;  // degenerate in uv: it says nothing about the direction of u
    const float r = 1.0f / det;
    const glm::vec3 s = (e1 * d2.y - e2 * d1.y) * r;
    const glm::vec3 t = (e2 * d1.x - e1 * d2.x) * r;
    for (std::size_t v : {a, b, c}) {
      along[v] += s;
      across[v] += t;
    }
  }
  tangents.assign(count, glm::vec4(1, 0, 0, 1));
  for (std::size_t v = 0; v < count; ++v) {
    const glm::vec3 n = normals[v];
    // Takes out the part along the normal; if nothing is left, the default (1, 0, 0, 1) stays.
    glm::vec3 t = along[v] - n * glm::dot(n, along[v]);
    const float length = glm::length(t);
    if (length == 0.0f) continue;
    t /= length;
    // Comes out as -1 where the uv is mirrored, so that `across` runs against cross(n, t).
    const float w = glm::dot(glm::cross(n, t), across[v]) < 0.0f ? -1.0f : 1.0f;
    tangents[v] = glm::vec4(t, w);
  }
}

}  // namespace engine
