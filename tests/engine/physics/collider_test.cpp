/*
 * Checks which 2D solid each kind of 3D collider leaves where the course plane cuts it, and how
 * pairs of materials bounce. The section cases place an object on the plane, add a collider and
 * probe points just inside and just outside the expected edge, without stepping the simulation.
 * The material and floor tests instead let a ball fall and measure its height. The rest covers
 * world bounds, which need no PhysicsWorld, and the messages for meshes that can't be used as
 * given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_scenes.h"

namespace engine {
namespace {

using testing::AddBall;
using testing::Advance;
using testing::kBallRadius;
using testing::kCourseDepth;

// A prism along z: a regular polygon of `sides` corners at `radius`, from z = -0.5 to 0.5.
std::shared_ptr<Mesh> Prism(int sides, float radius) {
  // Corners 0 to sides - 1 lie at z = -0.5 and the next `sides` at z = 0.5, so corner i faces
  // corner sides + i. No triangles are filled in: a hull needs just the points, and a test that
  // needs walls adds them by these indices.
  auto mesh = std::make_shared<Mesh>();
  for (float z : {-0.5f, 0.5f}) {
    for (int i = 0; i < sides; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
      mesh->vertices.push_back({radius * std::cos(a), radius * std::sin(a), z});
    }
  }
  return mesh;
}

struct SectionCase {
  const char* name;
  // Builds one static collider on `object`, which stands at the origin of the course plane.
  std::function<void(SceneObject& object)> build;
  // Points in the course plane, relative to the object. Those inside must find exactly one
  // collider, those outside none.
  std::vector<glm::vec2> inside;
  std::vector<glm::vec2> outside;
};

class CrossSection : public ::testing::TestWithParam<SectionCase> {};

TEST_P(CrossSection, HoldsThePointsOfTheCutAndNoOthers) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& object = world.CreateObject("solid");
  // With the object on the plane, a collider centre's z is its distance from the cut.
  object.transform().SetPosition({0.0f, 0.0f, kCourseDepth});
  GetParam().build(object);
  for (const glm::vec2& p : GetParam().inside)
    EXPECT_EQ(physics.OverlapPoint({p, kCourseDepth}).size(), 1u) << "(" << p.x << ", " << p.y << ") should be inside";
  for (const glm::vec2& p : GetParam().outside)
    EXPECT_TRUE(physics.OverlapPoint({p, kCourseDepth}).empty()) << "(" << p.x << ", " << p.y << ") should be outside";
}

// Points evenly spaced on a circle, starting at angle 0 like the corners of Prism. The offset is a
// fraction of one spacing: 0 lines up with the corners of a prism of the same count, 0.5 falls
// midway between them.
std::vector<glm::vec2> Ring(int count, float radius, float offset) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * 3.14159265f * (static_cast<float>(i) + offset) / static_cast<float>(count);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, CrossSection,
    ::testing::Values(SectionCase{"UprightBox",
                                  [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
                                  {{0.45f, 0.45f}, {-0.45f, -0.45f}},
                                  {{0.55f, 0.0f}, {0.0f, -0.55f}}},
                      SectionCase{"BoxTurnedAboutZ",
                                  [](SceneObject& o) {
                                    // The unit box now reaches 0.707 along the axes, between the
                                    // probes at 0.68 and 0.72. Its old corner region at (0.5, 0.5)
                                    // is outside, as the turned face is 0.5 from the centre and
                                    // that point 0.707.
                                    o.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
                                    o.AddComponent<BoxCollider>();
                                  },
                                  {{0.68f, 0.0f}, {0.0f, -0.68f}},
                                  {{0.5f, 0.5f}, {0.72f, 0.0f}}},
                      SectionCase{"BoxLaidAlongX",  // turned about y: its depth now runs along x
                                  [](SceneObject& o) {
                                    o.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
                                    // The depth of 2 gives a half width of 1 along x, hence 0.95
                                    // inside and 1.05 outside. Had the turn been ignored, the box
                                    // would end at x = 0.1.
                                    o.AddComponent<BoxCollider>().size = {0.2f, 1.0f, 2.0f};
                                  },
                                  {{0.95f, 0.45f}, {-0.95f, 0.0f}},
                                  {{1.05f, 0.0f}, {0.0f, 0.55f}}},
                      SectionCase{"BoxScaledByItsObject",
                                  [](SceneObject& o) {
                                    o.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
                                    // The centre is scaled along with the size: 0.5 becomes 1, so
                                    // the box spans x from 0 to 2, and its half height is 0.25.
                                    o.AddComponent<BoxCollider>().center = {0.5f, 0.0f, 0.0f};
                                  },
                                  {{1.95f, 0.2f}, {0.05f, -0.2f}},
                                  {{2.05f, 0.0f}, {1.0f, 0.3f}, {-0.05f, 0.0f}}},
                      SectionCase{"BoxBehindThePlane",
                                  [](SceneObject& o) {
                                    // Half a unit deep either way, the box starts 0.1 past the
                                    // plane and leaves no section at all.
                                    o.AddComponent<BoxCollider>().center = {0.0f, 0.0f, 0.6f};
                                  },
                                  {},
                                  {{0.0f, 0.0f}}},
                      SectionCase{
                          "SphereCutOffCentre",  // radius 0.5, centre 0.3 behind the plane: a circle of radius 0.4
                          [](SceneObject& o) {
                            o.AddComponent<SphereCollider>().center = {0.0f, 0.0f, 0.3f};
                          },
                          Ring(8, 0.39f, 0.0f), Ring(8, 0.41f, 0.0f)},
                      SectionCase{"SphereScaledByItsLargestAxis",
                                  [](SceneObject& o) {
                                    // The radius of 0.5 doubles in every direction, so the section
                                    // remains a circle of radius 1 and doesn't stretch into an
                                    // ellipse.
                                    o.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
                                    o.AddComponent<SphereCollider>();
                                  },
                                  Ring(8, 0.99f, 0.0f), Ring(8, 1.01f, 0.0f)},
                      SectionCase{"ConvexMeshOfSixteenCorners",  // more corners than a Box2D polygon holds
                                  [](SceneObject& o) {
                                    MeshCollider& mesh = o.AddComponent<MeshCollider>();
                                    mesh.mesh = Prism(16, 1.0f);
                                    mesh.convex = true;
                                  },
                                  // Just inside the middle of every edge (the inscribed radius is cos(pi/16) = 0.981),
                                  // and just outside every corner.
                                  Ring(16, 0.975f, 0.5f), Ring(16, 1.01f, 0.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
  const char* name;
  PhysicsMaterial ball;
  PhysicsMaterial floor;
  // Stated by hand for each case rather than computed, so the test doesn't repeat the mixing rule
  // it checks.
  float bounciness;  // what the pair should bounce with
};

class Materials : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Materials, MixAsTheirCombineModesSay) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& floor = testing::AddBox(world, {0.0f, -0.5f}, {4.0f, 1.0f});
  floor.GetComponent<Collider>()->material = std::make_shared<PhysicsMaterial>(GetParam().floor);
  // The floor's top is at y = 0, so the ball's lowest point starts exactly 1 above it.
  SceneObject& ball = AddBall(world, {0.0f, 1.0f + kBallRadius});
  ball.GetComponent<Collider>()->material = std::make_shared<PhysicsMaterial>(GetParam().ball);
  RigidBody& body = *ball.GetComponent<RigidBody>();
  float peak = 0.0f;
  bool bounced = false;
  for (int i = 0; i < 120; ++i) {
    Advance(world, 1);
    // Latches at the first upward speed. Without it the starting height of 1 would count as the
    // peak. Later bounces are lower, so the maximum is that of the first.
    bounced = bounced || body.velocity().y > 0.0f;
    if (bounced) peak = std::max(peak, ball.transform().position().y - kBallRadius);
  }
  // Dropped from 1, a ball comes back up to the square of the bounciness.
  const float e = GetParam().bounciness;
  // Speed after impact is e times the speed before, and height goes with speed squared: 0.5 gives
  // 0.25, 0.8 gives 0.64.
  EXPECT_NEAR(peak, e * e, 0.04f);
}

PhysicsMaterial Bouncy(float bounciness, CombineMode mode) {
  PhysicsMaterial material;
  material.bounciness = bounciness;
  material.bounceCombine = mode;
  return material;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Materials,
    ::testing::Values(
        BounceCase{"Average", Bouncy(0.8f, CombineMode::Average), Bouncy(0.2f, CombineMode::Average), 0.5f},
        BounceCase{"MaximumWins", Bouncy(0.8f, CombineMode::Average), Bouncy(0.2f, CombineMode::Maximum), 0.8f},
        BounceCase{"Minimum", Bouncy(0.8f, CombineMode::Minimum), Bouncy(0.0f, CombineMode::Average), 0.0f},
        BounceCase{"Multiply", Bouncy(0.9f, CombineMode::Multiply), Bouncy(0.9f, CombineMode::Minimum), 0.81f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, BoundsWrapTheSolidInTheWorld) {
  World world;
  SceneObject& object = world.CreateObject("solid");
  object.transform().SetPosition({1.0f, 2.0f, 3.0f});
  object.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
  object.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  const Bounds box = object.AddComponent<BoxCollider>().bounds();
  EXPECT_NEAR(box.center.x, 1.0f, 1e-5f);
  // Scaled to a half width of 1 and then turned 45 degrees, the box reaches the square root of 2
  // along x. Depth is neither scaled nor turned.
  EXPECT_NEAR(box.extents.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(box.extents.z, 0.5f, 1e-5f);
  const Bounds sphere = object.AddComponent<SphereCollider>().bounds();
  EXPECT_NEAR(sphere.extents.y, 1.0f, 1e-5f);
}

TEST(MeshCollider, ConcaveMeshIsItsOutlineWhenStatic) {
  World world;
  PhysicsWorld physics(world);
  // A flat square lying in the x-z plane, as content's floor planes are: the plane cuts it along a line.
  auto floor = std::make_shared<Mesh>();
  floor->vertices = {{-2.0f, 0.0f, -1.0f}, {2.0f, 0.0f, -1.0f}, {2.0f, 0.0f, 1.0f}, {-2.0f, 0.0f, 1.0f}};
  floor->triangles = {0, 2, 1, 0, 3, 2};
  SceneObject& ground = world.CreateObject("ground");
  ground.transform().SetPosition({0.0f, 0.0f, kCourseDepth});
  // No rigid body and no convex flag, so the mesh collides as the line of its cut, from x = -2 to
  // 2.
  ground.AddComponent<MeshCollider>().mesh = floor;
  SceneObject& ball = AddBall(world, {0.5f, 0.5f});
  Advance(world, 60);
  EXPECT_NEAR(ball.transform().position().y, kBallRadius, 0.004f);

  // A closed prism keeps only its rim: a point in the middle touches nothing.
  SceneObject& ring = world.CreateObject("ring");
  ring.transform().SetPosition({5.0f, 0.0f, kCourseDepth});
  MeshCollider& rim = ring.AddComponent<MeshCollider>();
  auto prism = Prism(6, 1.0f);
  for (int i = 0; i < 6; ++i) {
    const int j = (i + 1) % 6;
    // Two triangles make the wall between corners i and j, with 6 + i and 6 + j on the far ring.
    // The modulo lets the last wall, from corner 5 to corner 0, close the outline.
    prism->triangles.insert(prism->triangles.end(), {i, j, 6 + i, j, 6 + j, 6 + i});
  }
  rim.mesh = prism;
  EXPECT_TRUE(physics.OverlapPoint({5.0f, 0.0f, kCourseDepth}).empty());
  // Corner 0 of the prism, at radius 1 from x = 5, lies right on the rim.
  EXPECT_EQ(physics.OverlapPoint({6.0f, 0.0f, kCourseDepth}).size(), 1u);
}

TEST(MeshCollider, BadMeshesSayWhatIsWrongOnce) {
  // Created before the colliders, so messages logged while they are being added are counted too.
  LogCapture log;
  World world;
  PhysicsWorld physics(world);
  SceneObject& body = world.CreateObject("piece");
  // Without gravity the piece stays where it is for the overlap query at the end.
  body.AddComponent<RigidBody>().useGravity = false;
  MeshCollider& concave = body.AddComponent<MeshCollider>();
  concave.mesh = Prism(6, 1.0f);
  SceneObject& empty = world.CreateObject("empty");
  empty.AddComponent<MeshCollider>();
  // Several steps, so that a message repeated on each one would push its count past 1.
  Advance(world, 3);

  EXPECT_EQ(log.Count("physics: engine::MeshCollider on 'piece' is concave under a rigid body, so it collides as its "
                      "convex hull"),
            1);
  EXPECT_EQ(log.Count("physics: engine::MeshCollider on 'empty' has no mesh"), 1);
  EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f, kCourseDepth}).size(), 1u);  // the hull
}

}  // namespace
}  // namespace engine
