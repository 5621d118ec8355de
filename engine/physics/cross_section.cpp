#include "engine/physics/cross_section.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/box2d_units.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_detail {
namespace {

// Points this close to the plane (world units) lie in it, so that flat colliders placed at the plane's depth
// survive rounding in their transforms.
constexpr float kInPlane = 1e-5f;

// Corners closer than this (Box2D units) count as one. Box2D welds at half of it and asserts on polygons whose
// corners it cannot tell apart, so every polygon handed to it keeps its corners at least this far apart.
constexpr float kWeld = b2_linearSlop;

bool Before(glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float Area(const std::vector<glm::vec2>& polygon) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice * 0.5f;
}

// Counter-clockwise convex hull (Andrew's monotone chain). Collinear input gives its two end points.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(), Before);
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const glm::vec2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    const glm::vec2 p = points[i - 1];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  hull.resize(k - 1);
  return hull;
}

// Drops corners that sit on top of a neighbour or on the line through their neighbours.
void Clean(std::vector<glm::vec2>& hull) {
  for (bool changed = true; changed && hull.size() >= 3;) {
    changed = false;
    const std::size_t n = hull.size();
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec2 previous = hull[(i + n - 1) % n];
      const glm::vec2 next = hull[(i + 1) % n];
      const float chord = glm::distance(previous, next);
      if (glm::distance(previous, hull[i]) < kWeld || std::abs(Cross(previous, hull[i], next)) < 0.1f * kWeld * chord) {
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
}

void AddPolygon(Section& section, const std::vector<glm::vec2>& corners) {
  b2Vec2 points[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < corners.size(); ++i) points[i].Set(corners[i].x, corners[i].y);
  b2PolygonShape& polygon = section.polygons.emplace_back();
  polygon.Set(points, static_cast<int32>(corners.size()));
}

// The convex hull of the points (Box2D units) as polygons of at most b2_maxPolygonVertices corners: a fan of
// pieces sharing the first corner, which covers the hull exactly. A hull too thin to be a polygon becomes the
// segment across its length.
void AddConvex(Section& section, std::vector<glm::vec2> points) {
  std::vector<glm::vec2> hull = Hull(std::move(points));
  Clean(hull);
  if (hull.size() >= 3 && Area(hull) > kWeld * kWeld) {
    const std::size_t n = hull.size();
    if (n <= b2_maxPolygonVertices) {
      AddPolygon(section, hull);
      return;
    }
    for (std::size_t start = 1; start < n - 1;) {
      const std::size_t end = std::min(start + b2_maxPolygonVertices - 2, n - 1);
      std::vector<glm::vec2> piece{hull[0]};
      piece.insert(piece.end(), hull.begin() + static_cast<std::ptrdiff_t>(start),
                   hull.begin() + static_cast<std::ptrdiff_t>(end) + 1);
      if (Area(piece) > kWeld * kWeld) AddPolygon(section, piece);
      start = end;
    }
    return;
  }
  std::pair<glm::vec2, glm::vec2> longest;
  float length = 0.0f;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    for (std::size_t j = i + 1; j < hull.size(); ++j) {
      if (const float d = glm::distance(hull[i], hull[j]); d > length) {
        length = d;
        longest = {hull[i], hull[j]};
      }
    }
  }
  if (length < kWeld) return;
  b2EdgeShape& edge = section.edges.emplace_back();
  edge.SetTwoSided(b2Vec2(longest.first.x, longest.first.y), b2Vec2(longest.second.x, longest.second.y));
}

glm::vec2 InBox2D(const glm::vec3& p) { return glm::vec2(p) * kScale; }

// The cut of the convex hull of the points by z = 0, in Box2D units: the points lying in the plane and the
// crossings of every segment between a point above it and a point below.
std::vector<glm::vec2> ConvexCut(const std::vector<glm::vec3>& points) {
  std::vector<glm::vec2> cut;
  for (const glm::vec3& p : points) {
    if (std::abs(p.z) <= kInPlane) cut.push_back(InBox2D(p));
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (std::abs(points[i].z) <= kInPlane) continue;
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const glm::vec3& a = points[i];
      const glm::vec3& b = points[j];
      if (std::abs(b.z) <= kInPlane || (a.z > 0.0f) == (b.z > 0.0f)) continue;
      cut.push_back(InBox2D(a + (b - a) * (a.z / (a.z - b.z))));
    }
  }
  return cut;
}

std::vector<glm::vec3> Placed(const std::vector<glm::vec3>& points, const glm::mat4& placement) {
  std::vector<glm::vec3> placed;
  placed.reserve(points.size());
  for (const glm::vec3& p : points) placed.emplace_back(placement * glm::vec4(p, 1.0f));
  return placed;
}

void CutBox(Section& section, const BoxCollider& box, const glm::mat4& placement) {
  const glm::vec3 half = glm::abs(box.size) * 0.5f;
  std::vector<glm::vec3> corners;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corners.push_back(box.center + sign * half);
  }
  AddConvex(section, ConvexCut(Placed(corners, placement)));
}

void CutSphere(Section& section, const SphereCollider& sphere, const glm::mat4& placement) {
  const glm::vec3 center(placement * glm::vec4(sphere.center, 1.0f));
  const float scale = std::max({glm::length(glm::vec3(placement[0])), glm::length(glm::vec3(placement[1])),
                                glm::length(glm::vec3(placement[2]))});
  const float radius = std::abs(sphere.radius) * scale;
  if (std::abs(center.z) >= radius) return;
  const float cut = std::sqrt(radius * radius - center.z * center.z) * kScale;
  if (cut < kWeld) return;
  b2CircleShape& circle = section.circles.emplace_back();
  circle.m_p.Set(center.x * kScale, center.y * kScale);
  circle.m_radius = cut;
}

// Where a triangle meets the plane: nothing, a segment, or (lying in it) the triangle itself.
void CutTriangle(Section& section, const glm::vec3 (&corner)[3],
                 std::vector<std::pair<glm::vec2, glm::vec2>>& segments) {
  bool inPlane[3];
  for (int i = 0; i < 3; ++i) inPlane[i] = std::abs(corner[i].z) <= kInPlane;
  if (inPlane[0] && inPlane[1] && inPlane[2]) {
    AddConvex(section, {InBox2D(corner[0]), InBox2D(corner[1]), InBox2D(corner[2])});
    return;
  }
  std::vector<glm::vec2> cut;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3& a = corner[i];
    const glm::vec3& b = corner[(i + 1) % 3];
    if (inPlane[i]) cut.push_back(InBox2D(a));
    if (!inPlane[i] && !inPlane[(i + 1) % 3] && (a.z > 0.0f) != (b.z > 0.0f))
      cut.push_back(InBox2D(a + (b - a) * (a.z / (a.z - b.z))));
  }
  if (cut.size() != 2 || glm::distance(cut[0], cut[1]) < kWeld) return;
  if (Before(cut[1], cut[0])) std::swap(cut[0], cut[1]);
  segments.emplace_back(cut[0], cut[1]);
}

void CutMesh(Section& section, const MeshCollider& collider, const glm::mat4& placement, bool concave) {
  if (!collider.mesh) {
    section.problem = "has no mesh";
    return;
  }
  const Mesh& mesh = *collider.mesh;
  const std::vector<glm::vec3> vertices = Placed(mesh.vertices, placement);
  if (collider.convex || !concave) {
    if (!collider.convex) section.problem = "is concave under a rigid body, so it collides as its convex hull";
    AddConvex(section, ConvexCut(vertices));
    return;
  }
  std::vector<std::pair<glm::vec2, glm::vec2>> segments;
  const int count = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int* index = &mesh.triangles[t];
    if (std::any_of(index, index + 3, [&](int i) { return i < 0 || i >= count; })) {
      if (section.problem.empty())
        section.problem = "has triangle " + std::to_string(t / 3) + " indexing past its " + std::to_string(count) +
                          " vertices; that triangle is skipped";
      continue;
    }
    const glm::vec3 corner[3] = {vertices[index[0]], vertices[index[1]], vertices[index[2]]};
    CutTriangle(section, corner, segments);
  }
  // A segment shared by two triangles is one edge.
  std::sort(segments.begin(), segments.end(), [](const auto& a, const auto& b) {
    return Before(a.first, b.first) || (a.first == b.first && Before(a.second, b.second));
  });
  segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
  for (const auto& [from, to] : segments) {
    section.edges.emplace_back().SetTwoSided(b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
  }
}

}  // namespace

Section CutSection(const Collider& collider, const glm::mat4& placement, bool concave) {
  Section section;
  switch (collider.shape()) {
    case Collider::Shape::Box: CutBox(section, static_cast<const BoxCollider&>(collider), placement); break;
    case Collider::Shape::Sphere: CutSphere(section, static_cast<const SphereCollider&>(collider), placement); break;
    case Collider::Shape::Mesh: CutMesh(section, static_cast<const MeshCollider&>(collider), placement, concave); break;
  }
  return section;
}

}  // namespace engine::physics_detail
