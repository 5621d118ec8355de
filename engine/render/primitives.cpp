/*
 * Builds unit meshes by name. MakePrimitive picks the builder: Cube and Quad assemble their faces
 * through AddQuad and let the mesh compute its normals, while Sphere lays out its own grid and
 * writes exact normals. Every successful call makes a new mesh, so changing one leaves the others
 * alone.
 */
#include "engine/render/primitives.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

void AddQuad(Mesh& mesh, const std::array<glm::vec3, 4>& corners) {
  // Corners run clockwise as seen from outside; two triangles, clockwise too.
  const int base = static_cast<int>(mesh.vertices.size());
  // The uv order matches the corner order: bottom-left, top-left, top-right, bottom-right of the
  // face.
  const std::array<glm::vec2, 4> uv{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
  for (int i = 0; i < 4; ++i) {
    mesh.vertices.push_back(corners[static_cast<std::size_t>(i)]);
    mesh.uv.push_back(uv[static_cast<std::size_t>(i)]);
  }
  // The base was taken before the vertices went in, so the second quad of a mesh gets the indices
  // 4, 5, 6, 4, 6, 7.
  for (int index : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(base + index);
}

std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>();
  const float h = 0.5f;
  // Front (−z), back (+z), left, right, bottom, top; each seen from outside, clockwise.
  AddQuad(*mesh, {glm::vec3(-h, -h, -h), glm::vec3(-h, h, -h), glm::vec3(h, h, -h), glm::vec3(h, -h, -h)});
  AddQuad(*mesh, {glm::vec3(h, -h, h), glm::vec3(h, h, h), glm::vec3(-h, h, h), glm::vec3(-h, -h, h)});
  AddQuad(*mesh, {glm::vec3(-h, -h, h), glm::vec3(-h, h, h), glm::vec3(-h, h, -h), glm::vec3(-h, -h, -h)});
  AddQuad(*mesh, {glm::vec3(h, -h, -h), glm::vec3(h, h, -h), glm::vec3(h, h, h), glm::vec3(h, -h, h)});
  AddQuad(*mesh, {glm::vec3(-h, -h, h), glm::vec3(-h, -h, -h), glm::vec3(h, -h, -h), glm::vec3(h, -h, h)});
  AddQuad(*mesh, {glm::vec3(-h, h, -h), glm::vec3(-h, h, h), glm::vec3(h, h, h), glm::vec3(h, h, -h)});
  // Flat faces: each quad keeps its own vertices, so the normals stay sharp.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Quad() {
  auto mesh = std::make_shared<Mesh>();
  const float h = 0.5f;
  AddQuad(*mesh, {glm::vec3(-h, -h, 0), glm::vec3(-h, h, 0), glm::vec3(h, h, 0), glm::vec3(h, -h, 0)});
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// A grid of 13 rows by 17 columns, 221 vertices in all. The last column repeats the positions of
// the first so that u can run up to 1 at the seam instead of jumping back to 0.
std::shared_ptr<Mesh> Sphere() {
  auto mesh = std::make_shared<Mesh>();
  const int rings = 12;
  const int segments = 16;
  const float pi = 3.14159265f;
  for (int r = 0; r <= rings; ++r) {
    const float phi = pi * static_cast<float>(r) / rings;
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.0f * pi * static_cast<float>(s) / segments;
      const glm::vec3 p{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      mesh->vertices.push_back(p * 0.5f);
      // On a unit sphere about the origin a point is its own normal, so none need computing later.
      mesh->normals.push_back(p);
      mesh->uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const int a = r * (segments + 1) + s;
      const int b = a + segments + 1;
      // Clockwise from outside, like the quads. With r = 1 and s = 2, a is 19 and b, one ring
      // below, is 36. At each pole one triangle of the pair collapses to no area, which draws
      // nothing.
      for (int index : {a, a + 1, b, b, a + 1, b + 1}) mesh->triangles.push_back(index);
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> MakePrimitive(std::string_view name) {
  if (name == "Cube") return Cube();
  if (name == "Quad") return Quad();
  if (name == "Sphere") return Sphere();
  return nullptr;
}

}  // namespace engine
