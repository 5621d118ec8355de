#include "engine/render/ribbon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinStep = 1e-5f;
// Bends gentler than 25 degrees share one mitred pair of vertices, so that a trail of many points costs two
// vertices a point: a round corner would stand out from the mitre's tip by under 2.5 % of the half width.
constexpr float kGentle = 0.906f;

class Builder {
 public:
  explicit Builder(RibbonMesh& out) : out_(out) {}

  std::uint32_t Add(glm::vec3 position, glm::vec4 color, float edge) {
    out_.vertices.push_back({position, color, edge});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }

  // Two triangles between a pair of rim vertices and the next pair along the ribbon.
  void Quad(std::uint32_t fromLeft, std::uint32_t fromRight, std::uint32_t toLeft, std::uint32_t toRight) {
    Triangle(fromLeft, toLeft, fromRight);
    Triangle(fromRight, toLeft, toRight);
  }

  // A fan around `centre` sweeping `angle` radians from direction `u` towards `w` (both unit, perpendicular),
  // with `between` rim points between its ends. The ends may be given as existing vertices. Returns the hub.
  std::uint32_t Fan(glm::vec3 centre, glm::vec4 color, float radius, glm::vec3 u, glm::vec3 w, float angle, int between,
                    float edge, std::int64_t first = -1, std::int64_t last = -1) {
    const std::uint32_t hub = Add(centre, color, 0.0f);
    auto rim = [&](int j) {
      const float phi = angle * static_cast<float>(j) / static_cast<float>(between + 1);
      return Add(centre + (std::cos(phi) * u + std::sin(phi) * w) * radius, color, edge);
    };
    std::uint32_t previous = first >= 0 ? static_cast<std::uint32_t>(first) : rim(0);
    for (int j = 1; j <= between + 1; ++j) {
      const std::uint32_t next = (j == between + 1 && last >= 0) ? static_cast<std::uint32_t>(last) : rim(j);
      Triangle(hub, previous, next);
      previous = next;
    }
    return hub;
  }

 private:
  RibbonMesh& out_;
};

// Whether `point` lies on the straight way from `a` to `b` with the width and colour the ribbon would blend to
// there anyway: within `tolerance` units for place and width, a hundredth for colour.
bool OnTheWay(const RibbonPoint& a, const RibbonPoint& b, const RibbonPoint& point, float tolerance) {
  const glm::vec3 ab = b.position - a.position;
  const float length2 = glm::dot(ab, ab);
  if (length2 < 1e-12f) return false;
  const float t = glm::dot(point.position - a.position, ab) / length2;
  if (t <= 0.0f || t >= 1.0f) return false;
  if (glm::distance(point.position, a.position + ab * t) > tolerance) return false;
  if (std::abs(point.width - (a.width + (b.width - a.width) * t)) > tolerance) return false;
  const glm::vec4 color = a.color + (b.color - a.color) * t;
  for (int c = 0; c < 4; ++c) {
    if (std::abs(point.color[c] - color[c]) > 0.01f) return false;
  }
  return true;
}

glm::vec3 AnyPerpendicular(glm::vec3 v) {
  const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

void AppendRibbon(std::span<const RibbonPoint> input, glm::vec3 facing, int capVertices, int cornerVertices,
                  RibbonMesh& out) {
  // Scratch kept between calls: thousands of trails a frame would otherwise allocate arrays each.
  thread_local std::vector<RibbonPoint> all;
  thread_local std::vector<RibbonPoint> p;
  thread_local std::vector<glm::vec3> dirs;
  thread_local std::vector<glm::vec3> sides;
  thread_local std::vector<float> lengths;
  all.clear();
  float widest = 0.0f;
  for (const RibbonPoint& point : input) {
    if (all.empty() || glm::distance(all.back().position, point.position) > kMinStep) all.push_back(point);
    widest = std::max(widest, point.width);
  }
  if (all.size() < 2) return;
  // Points on the straight way between the points kept around them add nothing but vertices (a ball rolling
  // straight leaves a long trail of them). Each dropped point is checked against the chord that replaces it.
  p.clear();
  p.push_back(all.front());
  std::size_t anchor = 0;
  for (std::size_t i = 1; i + 1 < all.size(); ++i) {
    bool drop = true;
    for (std::size_t j = anchor + 1; j <= i && drop; ++j)
      drop = OnTheWay(all[anchor], all[i + 1], all[j], 0.01f * widest);
    if (!drop) {
      p.push_back(all[i]);
      anchor = i;
    }
  }
  p.push_back(all.back());
  facing = glm::length(facing) > 1e-6f ? glm::normalize(facing) : glm::vec3(0, 0, -1);
  capVertices = std::max(capVertices, 0);
  cornerVertices = std::max(cornerVertices, 0);

  const std::size_t segments = p.size() - 1;
  dirs.resize(segments);
  sides.resize(segments);
  lengths.resize(segments);
  glm::vec3 fallback = AnyPerpendicular(facing);
  for (std::size_t i = 0; i < segments; ++i) {
    const glm::vec3 step = p[i + 1].position - p[i].position;
    lengths[i] = glm::length(step);
    dirs[i] = step / lengths[i];
    const glm::vec3 side = glm::cross(dirs[i], facing);
    // A segment running along the view has no width on screen; it borrows the previous segment's side.
    sides[i] = glm::length(side) > 1e-6f ? glm::normalize(side) : fallback;
    fallback = sides[i];
  }

  Builder b(out);
  const float pi = 3.14159265f;
  auto half = [&](std::size_t k) { return std::max(p[k].width, 0.0f) * 0.5f; };

  std::uint32_t left = b.Add(p[0].position + sides[0] * half(0), p[0].color, 1.0f);
  std::uint32_t right = b.Add(p[0].position - sides[0] * half(0), p[0].color, -1.0f);
  if (capVertices > 0) b.Fan(p[0].position, p[0].color, half(0), sides[0], -dirs[0], pi, capVertices, 1.0f);

  for (std::size_t k = 1; k < p.size(); ++k) {
    const glm::vec3 at = p[k].position;
    const glm::vec4 color = p[k].color;
    const float h = half(k);
    const glm::vec3 sa = sides[k - 1];
    if (k == segments) {
      const std::uint32_t endLeft = b.Add(at + sa * h, color, 1.0f);
      const std::uint32_t endRight = b.Add(at - sa * h, color, -1.0f);
      b.Quad(left, right, endLeft, endRight);
      if (capVertices > 0) b.Fan(at, color, h, -sa, dirs[k - 1], pi, capVertices, 1.0f);
      break;
    }
    const glm::vec3 sb = sides[k];
    const glm::vec3 bisector = sa + sb;
    const float bisectorLength = glm::length(bisector);
    const glm::vec3 m = bisectorLength > 1e-6f ? bisector / bisectorLength : sa;
    const float reach = h / std::max(glm::dot(m, sa), 0.05f);
    const float along = reach * std::abs(glm::dot(m, dirs[k - 1]));  // how far the mitre reaches along a segment
    const bool mitreFits = bisectorLength > 1e-6f && along <= lengths[k - 1] && along <= lengths[k];
    if (glm::dot(dirs[k - 1], dirs[k]) > kGentle && mitreFits) {
      const std::uint32_t nextLeft = b.Add(at + m * reach, color, 1.0f);
      const std::uint32_t nextRight = b.Add(at - m * reach, color, -1.0f);
      b.Quad(left, right, nextLeft, nextRight);
      left = nextLeft;
      right = nextRight;
      continue;
    }
    // Turning left (anticlockwise as seen) puts the left side on the inside of the bend.
    const bool leftTurn = glm::dot(glm::cross(dirs[k - 1], dirs[k]), facing) < 0.0f;
    const float inner = leftTurn ? 1.0f : -1.0f;
    const float outer = -inner;

    std::uint32_t endInner = 0;
    std::uint32_t startInner = 0;
    const bool mitred = mitreFits && glm::dot(m, sa) > 0.05f;
    if (mitred) {
      endInner = startInner = b.Add(at + inner * m * reach, color, inner);
    } else {
      endInner = b.Add(at + inner * sa * h, color, inner);
      startInner = b.Add(at + inner * sb * h, color, inner);
    }
    const std::uint32_t endOuter = b.Add(at + outer * sa * h, color, outer);
    const std::uint32_t startOuter = b.Add(at + outer * sb * h, color, outer);
    if (leftTurn) {
      b.Quad(left, right, endInner, endOuter);
    } else {
      b.Quad(left, right, endOuter, endInner);
    }
    const glm::vec3 from = outer * sa;
    const glm::vec3 to = outer * sb;
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    // The outer rim sweeps forward, the way the previous segment was heading.
    const std::uint32_t hub =
        b.Fan(at, color, h, from, dirs[k - 1], angle, cornerVertices, outer, endOuter, startOuter);
    // A mitred end edge runs from the mitre to the outer rim, past the bend's centre: close the two wedges between.
    if (mitred) {
      b.Triangle(endInner, endOuter, hub);
      b.Triangle(startInner, hub, startOuter);
    }
    left = leftTurn ? startInner : startOuter;
    right = leftTurn ? startOuter : startInner;
  }
}

}  // namespace engine
