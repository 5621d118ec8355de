/*
 * Builds a bar mesh around a polyline and fits box colliders to its segments. DrawLine3d stores
 * the points, and GenerateVertices fills the vertex and index arrays, first per segment, then for
 * the joints and the two end caps. GenerateCollider reads the vertices left by that build, so it
 * has to run after it. Within the front face the four vertices of segment i start at 4i, in the
 * order start right, start left, end right, end left; the back face repeats this from H on.
 */
#include "game/drawing/draw_3d_line.h"

#include <cmath>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace game {

void Draw3DLine::Awake() {
  engine::MeshHolder* holder = object().GetComponent<engine::MeshHolder>();
  if (!holder) holder = &object().AddComponent<engine::MeshHolder>();
  if (!object().GetComponent<engine::MeshRenderer>()) object().AddComponent<engine::MeshRenderer>();
  mesh = std::make_shared<engine::Mesh>();
  holder->mesh = mesh;
}

void Draw3DLine::DrawLine3d(const std::vector<glm::vec3>& line) {
  points = line;
  // A shorter line leaves the previous mesh and vertices as they were.
  if (points.size() < 2) return;
  GenerateVertices();
}

void Draw3DLine::RemoveAllChildren() {
  for (const auto& child : object().children()) world().Destroy(*child);
}

void Draw3DLine::GenerateVertices() {
  if (points.size() < 2) return;
  const int n = static_cast<int>(points.size());
  const int S = n - 1;
  const int H = 4 * S;
  const int V = 8 * S;
  // A fresh mesh each build, so that everything holding the old one (a collider's solid) sees the change.
  mesh = std::make_shared<engine::Mesh>();
  if (auto* holder = object().GetComponent<engine::MeshHolder>()) holder->mesh = mesh;
  RemoveAllChildren();

  vertices.assign(static_cast<std::size_t>(V), glm::vec3(0.0f));
  uv.assign(static_cast<std::size_t>(V), glm::vec2(0.0f));
  tangents.assign(static_cast<std::size_t>(V), glm::vec4(0, 1, 0, -1));
  // The segments' four long faces take 24S indices, the joints 24(S - 1) and the caps 12; for n =
  // 3 that is 48 + 24 + 12 = 84.
  triangles.assign(static_cast<std::size_t>(48 * n - 60), 0);
  const float hy = Y_width * 0.5f;
  const float hz = Z_width * 0.5f;

  auto at = [](std::vector<int>& list, int index) -> int& { return list[static_cast<std::size_t>(index)]; };
  auto put = [&](int start, std::initializer_list<int> six) {
    int k = start;
    for (int value : six) at(triangles, k++) = value;
  };
  auto vertex = [&](int index) -> glm::vec3& { return vertices[static_cast<std::size_t>(index)]; };

  std::vector<glm::vec2> right(static_cast<std::size_t>(S));
  std::vector<glm::vec2> left(static_cast<std::size_t>(S));
  for (int i = 0; i < S; ++i) {
    glm::vec3& p0 = points[static_cast<std::size_t>(i)];
    glm::vec3& p1 = points[static_cast<std::size_t>(i + 1)];
    // Flattening goes through references into points, and the second loop relies on it; p1 covers
    // the last point.
    p0.z = 0.0f;
    p1.z = 0.0f;
    const float a = std::atan2(p1.y - p0.y, p1.x - p0.x);
    // Adding three quarter turns or one turns the heading to its right or left: a segment along +x
    // gets the offsets (0, -hy) and (0, hy).
    const float R = a + 4.712389f;
    const float L = a + 1.5707964f;
    const glm::vec2 r{hy * std::cos(R), hy * std::sin(R)};
    const glm::vec2 l{hy * std::cos(L), hy * std::sin(L)};
    right[static_cast<std::size_t>(i)] = r;
    left[static_cast<std::size_t>(i)] = l;
    const int b = 4 * i;
    vertex(b) = {p0.x + r.x, p0.y + r.y, p0.z - hz};
    vertex(b + 1) = {p0.x + l.x, p0.y + l.y, p0.z - hz};
    vertex(b + 2) = {p1.x + r.x, p1.y + r.y, p1.z - hz};
    vertex(b + 3) = {p1.x + l.x, p1.y + l.y, p1.z - hz};
    for (int k = 0; k < 4; ++k) uv[static_cast<std::size_t>(b + k)] = {vertex(b + k).x, vertex(b + k).y};
    put(6 * i, {b, b + 1, b + 2, b + 2, b + 1, b + 3});
  }
  for (int i = 0; i < S; ++i) {
    const glm::vec3& p0 = points[static_cast<std::size_t>(i)];
    const glm::vec3& p1 = points[static_cast<std::size_t>(i + 1)];
    const glm::vec2 r = right[static_cast<std::size_t>(i)];
    const glm::vec2 l = left[static_cast<std::size_t>(i)];
    const int b = H + 4 * i;
    vertex(b) = {p0.x + r.x, p0.y + r.y, p0.z + hz};
    vertex(b + 1) = {p0.x + l.x, p0.y + l.y, p0.z + hz};
    vertex(b + 2) = {p1.x + r.x, p1.y + r.y, p1.z + hz};
    vertex(b + 3) = {p1.x + l.x, p1.y + l.y, p1.z + hz};
    uv[static_cast<std::size_t>(b)] = {0, 0};
    uv[static_cast<std::size_t>(b + 1)] = {0, 1};
    uv[static_cast<std::size_t>(b + 2)] = {1, 1};
    uv[static_cast<std::size_t>(b + 3)] = {1, 0};
    // The back face looks the other way, so its winding is the reverse of the front's.
    put(6 * S + 6 * i, {b, b + 2, b + 1, b + 1, b + 2, b + 3});
  }
  for (int i = 0; i < S; ++i) {
    const int b = 4 * i;
    put(12 * S + 6 * i, {b + 1, H + b + 1, b + 3, b + 3, H + b + 1, H + b + 3});
    put(18 * S + 6 * i, {b, b + 2, H + b, H + b, b + 2, H + b + 2});
  }
  // Neighbouring segments have separate vertices at their shared point, so each inner joint gets
  // four quads: front, back, right and left. Where the line goes straight on, these have no area.
  for (int k = 0; k < S - 1; ++k) {
    const int b = 4 * k;
    put(24 * S + 6 * k, {b + 2, b + 3, b + 5, b + 5, b + 4, b + 2});
    put(24 * S + 6 * (S - 1) + 6 * k, {H + b + 2, H + b + 4, H + b + 5, H + b + 5, H + b + 3, H + b + 2});
    put(24 * S + 12 * (S - 1) + 6 * k, {b + 2, b + 4, H + b + 4, H + b + 4, H + b + 2, b + 2});
    put(24 * S + 18 * (S - 1) + 6 * k, {b + 3, H + b + 3, b + 5, b + 5, H + b + 3, H + b + 5});
  }
  // Closes the start with vertices 0, 1, H and H + 1; the next call closes the end with the last
  // two vertices of each face.
  put(48 * S - 24, {0, H + 1, 1, H + 1, 0, H});
  put(48 * S - 18, {H - 2, H - 1, V - 2, V - 2, H - 1, V - 1});

  mesh->vertices = vertices;
  mesh->triangles = triangles;
  mesh->tangents = tangents;
  mesh->uv = uv;
  if (auto* collider = object().GetComponent<engine::MeshCollider>()) collider->mesh = mesh;
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  mesh->RecalculateTangents();
}

void Draw3DLine::GenerateCollider() {
  for (auto* box : object().GetComponents<engine::BoxCollider>()) world().DestroyImmediate(*box);
  // A segment owns eight vertices, four in each face. Before any build S is 0, and the old boxes
  // are merely removed.
  const int S = static_cast<int>(vertices.size()) / 8;
  const int H = 4 * S;
  for (int i = 0; i < S; ++i) {
    const int b = 4 * i;
    glm::vec3 sum{0.0f};
    for (int k = 0; k < 4; ++k) {
      sum += vertices[static_cast<std::size_t>(b + k)] + vertices[static_cast<std::size_t>(H + b + k)];
    }
    auto& box = object().AddComponent<engine::BoxCollider>();
    // The mean of the eight corners is the middle of the piece: (0.5, 0, 0) for a segment from (0,
    // 0) to (1, 0).
    box.center = sum / 8.0f;
    box.size = {0.1f, Y_width, Z_width};
  }
}

// The marker is a child, so the next build removes it through RemoveAllChildren.
void Draw3DLine::Generate3dPoint(const glm::vec3& point, int i) {
  engine::SceneObject& marker = world().CreateObject("pos" + std::to_string(i));
  marker.transform().SetPosition(point);
  marker.SetParent(&object(), true);
}

}  // namespace game
