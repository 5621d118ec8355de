/*
 * Checks the mesh that a polyline is turned into: a rectangular bar lying in the z = 0 plane, with
 * eight corners for each segment, joints between neighbouring segments and a cap at each end. Most
 * tests build a bar through the fixture and then read its vertex and triangle arrays directly, so
 * they depend on the order in which corners and faces are stored. Others look at what surrounds
 * the mesh: the components that share it, what a rebuild replaces, what too short an input leaves
 * alone, and the boxes placed along the segments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/drawing/draw_3d_line.h"

namespace game {
namespace {

constexpr float kEps = 1e-5f;

// Right of the direction of travel in the x–y plane (x right, y up).
glm::vec2 RightOf(glm::vec2 direction) { return {direction.y, -direction.x}; }

class Draw3DLineTest : public ::testing::Test {
 protected:
  // Each call makes a new object in the fixture's world, so bars built in a loop share nothing.
  // The widths go in before DrawLine3d because that call works out the corners from them; setting
  // them afterwards would not move a mesh already built.
  Draw3DLine& Build(const std::vector<glm::vec3>& points, float yWidth = 0.1f, float zWidth = 0.15f) {
    Draw3DLine& line = world.CreateObject("bar").AddComponent<Draw3DLine>();
    line.Y_width = yWidth;
    line.Z_width = zWidth;
    line.DrawLine3d(points);
    return line;
  }

  // The outward normal under the engine's rule: seen clockwise means facing the viewer, in a left-handed world.
  static glm::vec3 FaceNormal(const Draw3DLine& line, int triangle) {
    const auto at = [&](int k) {
      return line.vertices[static_cast<std::size_t>(line.triangles[static_cast<std::size_t>(3 * triangle + k)])];
    };
    // For corners (0,0), (0,1), (1,1) at z = 0, clockwise to a viewer on the negative z side, this
    // gives (0, 0, -1), which points at that viewer. The length is twice the triangle's area, so
    // callers normalise it unless only the sign matters.
    return glm::cross(at(1) - at(0), at(2) - at(0));
  }

  engine::World world;
};

// A polyline with a sharp bend each way, a leftward run and a point given off the plane.
const std::vector<glm::vec3> kBent{{0, 0, 0}, {1, 0.2f, 0.4f}, {1.5f, 1, -1}, {0.5f, 1.6f, 0}, {-0.5f, 1.2f, 2}};

TEST_F(Draw3DLineTest, SizesGrowWithTheSegmentCount) {
  for (int n : {2, 3, 5, 12}) {
    SCOPED_TRACE(n);
    std::vector<glm::vec3> points;
    for (int i = 0; i < n; ++i) points.emplace_back(0.3f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2), 0);
    Draw3DLine& line = Build(points);
    // Four long faces of two triangles give 8 per segment, each of the S - 1 joints adds 8 and the
    // two caps add 4, which makes 16 * S - 4. Three points give S = 2: 16 vertices, 28 triangles
    // and 84 indices.
    const std::size_t S = static_cast<std::size_t>(n - 1);
    EXPECT_EQ(line.vertices.size(), 8 * S);
    EXPECT_EQ(line.triangles.size(), 3 * (16 * S - 4));
    EXPECT_EQ(line.uv.size(), 8 * S);
    EXPECT_EQ(line.tangents.size(), 8 * S);
    for (int index : line.triangles) {
      EXPECT_GE(index, 0);
      EXPECT_LT(index, static_cast<int>(8 * S));
    }
    // Everything drawing or colliding with this object sees the same, finished mesh.
    ASSERT_NE(line.mesh, nullptr);
    EXPECT_EQ(line.object().GetComponent<engine::MeshHolder>()->mesh, line.mesh);
    EXPECT_NE(line.object().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(line.mesh->vertices, line.vertices);
    EXPECT_EQ(line.mesh->triangles, line.triangles);
    EXPECT_EQ(line.mesh->uv, line.uv);
    EXPECT_EQ(line.mesh->normals.size(), 8 * S);
    EXPECT_EQ(line.mesh->tangents.size(), 8 * S);
  }
}

TEST_F(Draw3DLineTest, TwoPointsMakeAClosedBoxWithEveryFaceOutwards) {
  for (const auto& [from, to] : std::vector<std::pair<glm::vec3, glm::vec3>>{
           {{0, 0, 0}, {1, 0, 0}}, {{0.2f, 0.3f, 0}, {-0.5f, 1.1f, 0}}, {{1, 1, 0}, {1, -2, 0}}}) {
    Draw3DLine& line = Build({from, to});
    ASSERT_EQ(line.vertices.size(), 8u);
    ASSERT_EQ(line.triangles.size(), 36u);
    // The box is convex, so its mean corner lies inside it, and an outward normal has a positive
    // dot product with the way from there to any corner of its face. One corner per triangle is
    // therefore enough.
    glm::vec3 centre{0.0f};
    for (const glm::vec3& v : line.vertices) centre += v / 8.0f;
    for (int t = 0; t < 12; ++t) {
      const glm::vec3 n = FaceNormal(line, t);
      const glm::vec3 a = line.vertices[static_cast<std::size_t>(line.triangles[static_cast<std::size_t>(3 * t)])];
      EXPECT_GT(glm::dot(n, a - centre), 0.0f) << "triangle " << t << " faces into the box";
    }
    // The engine's own normals agree: smooth, but every corner's points away from the middle of the bar.
    for (std::size_t v = 0; v < 8; ++v) EXPECT_GT(glm::dot(line.mesh->normals[v], line.vertices[v] - centre), 0.0f);
  }
}

TEST_F(Draw3DLineTest, BarIsWatertightWhateverThePolyline) {
  const std::vector<std::vector<glm::vec3>> polylines{
      {{0, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},  // straight: the joints have no area
      kBent,
      {{0, 0, 0}, {1, 0, 0}, {0, 0.05f, 0}},  // doubling back
  };
  for (const auto& points : polylines) {
    SCOPED_TRACE(points.size());
    Draw3DLine& line = Build(points);
    // Every edge of a closed, consistently wound surface is walked once each way.
    std::map<std::pair<int, int>, int> walked;
    for (std::size_t t = 0; t < line.triangles.size(); t += 3) {
      // The remainder closes the triangle: corners a, b, c count the directed edges a->b, b->c and
      // c->a.
      for (std::size_t k = 0; k < 3; ++k) ++walked[{line.triangles[t + k], line.triangles[t + (k + 1) % 3]}];
    }
    // Edges are keyed by vertex index, not by position. Two corners at the same place with
    // different indices would leave an open edge here, and joints without area still have to be
    // stitched properly. A count of 2 means that two neighbouring triangles are wound in opposite
    // senses.
    for (const auto& [edge, count] : walked) {
      EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
      EXPECT_EQ(walked.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second << " is open";
    }
  }
}

// The triangle order is part of what is tested. For the four segments of kBent, 0-7 are the front,
// 8-15 the back, 16-23 the left side, 24-31 the right side, 32-55 the joints, 56-57 the start cap
// and 58-59 the end cap. Moving a group in the builder means changing these offsets too.
TEST_F(Draw3DLineTest, FrontBackSidesAndCapsFaceOutwards) {
  Draw3DLine& line = Build(kBent);
  const int S = static_cast<int>(kBent.size()) - 1;
  auto direction = [&](int i) {
    return glm::normalize(glm::vec2(kBent[static_cast<std::size_t>(i + 1)] - kBent[static_cast<std::size_t>(i)]));
  };
  for (int i = 0; i < S; ++i) {
    SCOPED_TRACE(i);
    const glm::vec2 right = RightOf(direction(i));
    for (int k = 0; k < 2; ++k) {
      const glm::vec3 front = glm::normalize(FaceNormal(line, 2 * i + k));
      const glm::vec3 back = glm::normalize(FaceNormal(line, 2 * S + 2 * i + k));
      const glm::vec3 left = glm::normalize(FaceNormal(line, 4 * S + 2 * i + k));
      const glm::vec3 rightSide = glm::normalize(FaceNormal(line, 6 * S + 2 * i + k));
      EXPECT_NEAR(front.z, -1.0f, kEps);
      EXPECT_NEAR(back.z, 1.0f, kEps);
      // Both vectors have unit length before the normal's z is dropped, so a side that leaned
      // towards the front or back would bring the product below 1.
      EXPECT_NEAR(glm::dot(glm::vec2(rightSide), right), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::dot(glm::vec2(left), -right), 1.0f, 1e-4f);
    }
  }
  const int triangleCount = 16 * S - 4;
  for (int k = 0; k < 2; ++k) {
    // The start cap looks back against the first segment and the end cap looks forward along the
    // last one.
    EXPECT_NEAR(glm::dot(glm::vec2(glm::normalize(FaceNormal(line, triangleCount - 4 + k))), -direction(0)), 1.0f,
                1e-4f);
    EXPECT_NEAR(glm::dot(glm::vec2(glm::normalize(FaceNormal(line, triangleCount - 2 + k))), direction(S - 1)), 1.0f,
                1e-4f);
  }
}

TEST_F(Draw3DLineTest, CornersSitHalfAWidthEitherSideOfEachSegmentAndTheZIsFlattened) {
  const float hy = 0.05f, hz = 0.075f;
  Draw3DLine& line = Build(kBent, 2 * hy, 2 * hz);
  const int S = static_cast<int>(kBent.size()) - 1;
  // The front corners of all segments fill the first half of the vertices and the back corners the
  // second half in the same order, so a front corner's partner is always H further on.
  const int H = 4 * S;
  ASSERT_EQ(line.points.size(), kBent.size());
  for (std::size_t i = 0; i < kBent.size(); ++i) {
    EXPECT_EQ(line.points[i], glm::vec3(kBent[i].x, kBent[i].y, 0.0f));
  }
  for (int i = 0; i < S; ++i) {
    SCOPED_TRACE(i);
    const glm::vec3 p0{glm::vec2(kBent[static_cast<std::size_t>(i)]), 0};
    const glm::vec3 p1{glm::vec2(kBent[static_cast<std::size_t>(i + 1)]), 0};
    // For a segment running along plus x, right is (0, -1) and r is (0, -0.05). The corners are
    // then expected as start below, start above, end below, end above, which is the order the
    // index arithmetic in this file relies on.
    const glm::vec2 r = hy * RightOf(glm::normalize(glm::vec2(p1 - p0)));
    const glm::vec3 expected[4] = {p0 + glm::vec3(r, 0), p0 - glm::vec3(r, 0), p1 + glm::vec3(r, 0),
                                   p1 - glm::vec3(r, 0)};
    for (int k = 0; k < 4; ++k) {
      const glm::vec3 front = line.vertices[static_cast<std::size_t>(4 * i + k)];
      const glm::vec3 back = line.vertices[static_cast<std::size_t>(H + 4 * i + k)];
      EXPECT_NEAR(glm::distance(front, expected[k] - glm::vec3(0, 0, hz)), 0.0f, kEps) << k;
      EXPECT_NEAR(glm::distance(back, expected[k] + glm::vec3(0, 0, hz)), 0.0f, kEps) << k;
    }
  }
}

// A repeated point has no direction, and normalising its zero vector would give NaN. The piece is
// laid out as if it ran along plus x, so its right-hand corner is the one below the point, at y =
// 1 - hy.
TEST_F(Draw3DLineTest, ZeroLengthSegmentLiesAlongPlusX) {
  const float hy = 0.05f;
  for (const auto& points :
       std::vector<std::vector<glm::vec3>>{{{1, 1, 0}, {1, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 2, 0}}}) {
    Draw3DLine& line = Build(points);
    // In the four-point line the repeat is segment 1, whose front corners start at vertex 4.
    const std::size_t b = points.size() == 2 ? 0 : 4;  // the piece of the repeated point
    EXPECT_NEAR(glm::distance(line.vertices[b], glm::vec3(1, 1 - hy, -0.075f)), 0.0f, kEps);
    EXPECT_NEAR(glm::distance(line.vertices[b + 1], glm::vec3(1, 1 + hy, -0.075f)), 0.0f, kEps);
    // The flat pieces must not poison the shading of the whole bar.
    for (const glm::vec3& n : line.mesh->normals) EXPECT_TRUE(std::isfinite(glm::dot(n, n)));
    for (const glm::vec4& t : line.mesh->tangents) EXPECT_TRUE(std::isfinite(glm::dot(t, t)));
  }
}

TEST_F(Draw3DLineTest, NoWidthCollapsesOntoThePolyline) {
  Draw3DLine& line = Build(kBent, 0.0f, 0.0f);
  const int S = static_cast<int>(kBent.size()) - 1;
  for (int i = 0; i < S; ++i) {
    for (int k = 0; k < 4; ++k) {
      // The integer division sends corners 0 and 1 to the segment's start point and corners 2 and
      // 3 to its end point.
      const glm::vec3 on{glm::vec2(kBent[static_cast<std::size_t>(i + k / 2)]), 0};
      EXPECT_NEAR(glm::distance(line.vertices[static_cast<std::size_t>(4 * i + k)], on), 0.0f, kEps);
      EXPECT_NEAR(glm::distance(line.vertices[static_cast<std::size_t>(4 * S + 4 * i + k)], on), 0.0f, kEps);
    }
  }
}

// Such a call stores the points as given, even leaving z at 5 where a real build would flatten it,
// and stops before touching the mesh. The last good bar therefore stays on show, and points no
// longer describes the vertices.
TEST_F(Draw3DLineTest, FewerThanTwoPointsOnlyReplaceThePoints) {
  Draw3DLine& line = Build({{0, 0, 0}, {1, 0, 0}});
  const auto mesh = line.mesh;
  // A copy, because comparing the mesh pointers alone would miss a mesh that was rewritten in
  // place.
  const auto vertices = mesh->vertices;
  for (const auto& points : std::vector<std::vector<glm::vec3>>{{{5, 5, 5}}, {}}) {
    line.DrawLine3d(points);
    EXPECT_EQ(line.points, points);
    EXPECT_EQ(line.mesh, mesh);
    EXPECT_EQ(line.object().GetComponent<engine::MeshHolder>()->mesh, mesh);
    EXPECT_EQ(mesh->vertices, vertices);
    EXPECT_EQ(line.vertices.size(), 8u);
  }
}

TEST_F(Draw3DLineTest, RebuildHandsTheNewMeshToTheColliderAndClearsChildren) {
  engine::SceneObject& object = world.CreateObject("bar");
  auto& collider = object.AddComponent<engine::MeshCollider>();
  auto& line = object.AddComponent<Draw3DLine>();
  line.Y_width = 0.1f;
  line.Z_width = 0.1f;
  line.DrawLine3d({{0, 0, 0}, {1, 0, 0}});
  line.Generate3dPoint({2, 3, 4}, 7);
  ASSERT_EQ(object.childCount(), 1u);
  EXPECT_EQ(object.child(0)->name(), "pos7");
  EXPECT_EQ(object.child(0)->transform().position(), glm::vec3(2, 3, 4));

  line.DrawLine3d({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  EXPECT_EQ(collider.mesh, line.mesh);
  EXPECT_EQ(collider.mesh->vertices.size(), 16u);
  // The old marker is counted only once a frame has run, so nothing here promises that it is gone
  // as soon as DrawLine3d returns.
  world.Frame(engine::kReferenceFrame);
  EXPECT_EQ(object.childCount(), 0u);
}

TEST_F(Draw3DLineTest, GenerateColliderPutsOneBoxOnEverySegment) {
  Draw3DLine& line = Build({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, 0.1f, 0.15f);
  line.object().AddComponent<engine::BoxCollider>();  // a stale box goes
  // No frame runs before the boxes are counted, so the stale one must be gone by the time this
  // returns; otherwise there would be three.
  line.GenerateCollider();
  const auto boxes = line.object().GetComponents<engine::BoxCollider>();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NEAR(glm::distance(boxes[0]->center, glm::vec3(0.5f, 0, 0)), 0.0f, kEps);
  EXPECT_NEAR(glm::distance(boxes[1]->center, glm::vec3(1, 1, 0)), 0.0f, kEps);
  // The size comes from the two widths alone. The second segment is twice as long as the first,
  // yet both boxes measure the same and merely sit at the segment midpoints.
  for (const auto* box : boxes) EXPECT_EQ(box->size, glm::vec3(0.1f, 0.1f, 0.15f));
}

}  // namespace
}  // namespace game
