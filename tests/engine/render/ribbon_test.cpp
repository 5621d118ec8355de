#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ribbon.h"

namespace engine {
namespace {

const glm::vec3 kFacing(0.0f, 0.0f, -1.0f);  // a viewer on the course plane's camera side

std::vector<RibbonPoint> Line(std::vector<glm::vec2> points, float width) {
  std::vector<RibbonPoint> out;
  for (glm::vec2 p : points) out.push_back({glm::vec3(p, 0.0f), width, glm::vec4(1.0f)});
  return out;
}

// How many triangles cover `p`, and the ribbon's edge value there (interpolated on the last one found).
struct Hit {
  int count = 0;
  float edge = 0.0f;
};

Hit Cover(const RibbonMesh& mesh, glm::vec2 p) {
  Hit hit;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const RibbonVertex& a = mesh.vertices[mesh.indices[t]];
    const RibbonVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const RibbonVertex& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec2 A(a.position), B(b.position), C(c.position);
    const float area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
    if (std::abs(area) < 1e-12f) continue;
    const float wa = ((B.x - p.x) * (C.y - p.y) - (B.y - p.y) * (C.x - p.x)) / area;
    const float wb = ((C.x - p.x) * (A.y - p.y) - (C.y - p.y) * (A.x - p.x)) / area;
    const float wc = 1.0f - wa - wb;
    if (wa < 0 || wb < 0 || wc < 0) continue;
    ++hit.count;
    hit.edge = std::abs(wa * a.edge + wb * b.edge + wc * c.edge);
  }
  return hit;
}

// Signed distance (negative inside) to the shape a ribbon should cover: each segment swept square-ended, a disc
// at every bend (unless only the segments are asked for), and discs at the ends when capped.
float SweptShape(const std::vector<RibbonPoint>& line, glm::vec2 p, bool capped, bool bends = true) {
  const float h = line[0].width * 0.5f;
  float d = 1e9f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a(line[i].position), b(line[i + 1].position);
    const float length = glm::distance(a, b);
    const glm::vec2 u = (b - a) / length;
    const float along = glm::dot(p - a, u);
    const float across = std::abs(u.x * (p - a).y - u.y * (p - a).x);
    d = std::min(d, std::max({across - h, -along, along - length}));
  }
  for (std::size_t i = capped ? 0 : 1; i < (capped ? line.size() : line.size() - 1); ++i) {
    const bool end = i == 0 || i + 1 == line.size();
    // The disc stands for a round corner, or the mitre of a gentle bend, to within the margin; bends under two
    // degrees are the segments' union alone (their discs would reach past ends that are nearer than h).
    const bool bent = !end && glm::dot(glm::normalize(line[i].position - line[i - 1].position),
                                       glm::normalize(line[i + 1].position - line[i].position)) < 0.9994f;
    if ((bends && bent) || end) d = std::min(d, glm::distance(p, glm::vec2(line[i].position)) - h);
  }
  return d;
}

struct Case {
  const char* name;
  std::vector<glm::vec2> points;
  float width;
  int caps;
};

TEST(Ribbon, CoversItsSweptShapeExactlyOnceWithRimsSoftenedOnlyAtTheOutline) {
  std::vector<glm::vec2> arc;  // a quarter circle in 1 degree steps: nearly straight from point to point
  for (int degree = 0; degree <= 90; ++degree) {
    const float a = static_cast<float>(degree) * 3.14159265f / 180.0f;
    arc.push_back({1.5f * std::sin(a), 1.5f - 1.5f * std::cos(a)});
  }
  const std::vector<Case> cases = {
      {"left turn, square", {{0, 0}, {2, 0}, {2, 2}}, 0.4f, 0},
      {"right turn, 60 degrees", {{0, 0}, {2, 0}, {3, -1.7f}}, 0.4f, 0},
      {"barely bent", {{0, 0}, {1, 0}, {2, 0.01f}}, 0.2f, 0},
      {"gentle arc, 15 degree bends", {{0, 0}, {1, 0}, {1.966f, 0.259f}, {2.832f, 0.759f}}, 0.3f, 0},
      {"zig-zag", {{0, 0}, {1, 0.5f}, {2, 0}, {3, 0.6f}, {4, -0.2f}}, 0.3f, 0},
      {"capped", {{0, 0}, {1, 0}}, 0.3f, 16},
      {"quarter circle of many points", arc, 0.3f, 0},
      {"capped bend", {{0, 0}, {1, 0}, {1.5f, 0.8f}}, 0.3f, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RibbonPoint> line = Line(c.points, c.width);
    RibbonMesh mesh;
    AppendRibbon(line, kFacing, c.caps, 32, mesh);
    const float h = c.width * 0.5f;
    int checked = 0;
    for (float x = -0.6f; x <= 4.6f; x += 0.013f) {
      for (float y = -2.0f; y <= 2.4f; y += 0.013f) {
        const glm::vec2 p(x, y);
        const float d = SweptShape(line, p, c.caps > 0);
        if (std::abs(d) < 0.02f * h) continue;  // too near the outline to call
        const Hit hit = Cover(mesh, p);
        ASSERT_EQ(hit.count, d < 0 ? 1 : 0) << "at (" << x << ", " << y << ")";
        if (d < -0.25f * h) {
          EXPECT_LT(hit.edge, 0.9f) << "a seam inside the ribbon at (" << x << ", " << y << ")";
        }
        ++checked;
      }
    }
    EXPECT_GT(checked, 1000);
  }
}

TEST(Ribbon, BendTooSharpForItsSegmentsLeavesNoGap) {
  // The mitre would reach past both short segments: the ribbon overlaps itself there instead.
  const std::vector<RibbonPoint> line = Line({{0, 0}, {0.1f, 0}, {0, 0.03f}}, 0.3f);
  RibbonMesh mesh;
  AppendRibbon(line, kFacing, 0, 8, mesh);
  for (float x = -0.3f; x <= 0.4f; x += 0.005f) {
    for (float y = -0.3f; y <= 0.4f; y += 0.005f) {
      const int count = Cover(mesh, {x, y}).count;
      if (SweptShape(line, {x, y}, false, false) < -0.01f) {
        ASSERT_GE(count, 1) << "a gap at (" << x << ", " << y << ")";
      }
      if (SweptShape(line, {x, y}, false) > 0.01f) {
        ASSERT_EQ(count, 0) << "spilled to (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(Ribbon, FollowsEachPointsWidthAndColour) {
  const std::vector<RibbonPoint> trail = {
      {{0, 0, 0}, 0.2f, {1, 0, 0, 1}}, {{1, 0, 0}, 0.1f, {0, 1, 0, 0.5f}}, {{2, 0, 0}, 0.0f, {0, 0, 1, 0}}};
  RibbonMesh mesh;
  AppendRibbon(trail, kFacing, 0, 0, mesh);
  ASSERT_FALSE(mesh.indices.empty());
  for (const RibbonVertex& v : mesh.vertices) {
    const int k = static_cast<int>(std::lround(v.position.x));
    ASSERT_NEAR(v.position.x, static_cast<float>(k), 1e-5f);
    EXPECT_NEAR(std::abs(v.position.y), trail[static_cast<std::size_t>(k)].width * 0.5f, 1e-5f);
    EXPECT_EQ(v.color, trail[static_cast<std::size_t>(k)].color);
  }
}

TEST(Ribbon, DropsPointsThatAddNothing) {
  std::vector<RibbonPoint> straight;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    straight.push_back({{2.0f * t, t, 0}, 0.1f * (1.0f - t), {1, 1, 1, 1.0f - t}});
  }
  RibbonMesh mesh;
  AppendRibbon(straight, kFacing, 0, 0, mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u);  // one quad from end to end

  straight[7].width = 0.2f;  // a bulge the ends cannot stand for
  mesh.Clear();
  AppendRibbon(straight, kFacing, 0, 0, mesh);
  float widest = 0.0f;
  for (const RibbonVertex& v : mesh.vertices) {
    widest = std::max(widest, std::abs(v.position.y - 0.5f * v.position.x) / std::sqrt(1.25f));
  }
  EXPECT_NEAR(widest, 0.1f, 1e-5f);
}

TEST(Ribbon, DrawsNothingBelowTwoDistinctPointsAndStaysFiniteAlongTheView) {
  RibbonMesh mesh;
  AppendRibbon(Line({{1, 1}}, 0.1f), kFacing, 4, 4, mesh);
  AppendRibbon(Line({{1, 1}, {1, 1}, {1, 1}}, 0.1f), kFacing, 4, 4, mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.indices.empty());

  // The first segment points straight at the viewer: it has no width on screen, and must not poison the rest.
  const std::vector<RibbonPoint> line = {
      {{0, 0, 0}, 0.1f, glm::vec4(1.0f)}, {{0, 0, -1}, 0.1f, glm::vec4(1.0f)}, {{1, 0, -1}, 0.1f, glm::vec4(1.0f)}};
  AppendRibbon(line, kFacing, 4, 4, mesh);
  ASSERT_FALSE(mesh.indices.empty());
  for (const RibbonVertex& v : mesh.vertices) {
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
  }
  for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
}

}  // namespace
}  // namespace engine
