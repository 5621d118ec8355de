/*
 * Checks what the physics world answers about colliders: rays within the course plane, rays from a
 * camera that pierce it, circle and point overlaps, and which layers collide. Scenes are built
 * from AddBox and AddBall, and the queries run without a step in between, so colliders must be
 * found as soon as they are added. Only the layer test advances time, because it judges the matrix
 * by what falls through the floor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_scenes.h"

namespace engine {
namespace {

using testing::AddBall;
using testing::AddBox;
using testing::Advance;
using testing::kBallRadius;
using testing::kCourseDepth;

// Tells the posts apart. Their x are small whole numbers, which floats hold exactly, so the tests
// may compare with EXPECT_EQ.
float X(const Collider* collider) { return collider->transform().position().x; }

// Posts across the x axis at x = 1, 2, 3, 4 on layers 1, 2, 3, 2; the one at 3 is a trigger.
struct Posts {
  // Must stay above physics: members are initialised in order of declaration, and PhysicsWorld is
  // constructed on this world.
  World world;
  PhysicsWorld physics{world};
  Posts() {
    const int layers[] = {1, 2, 3, 2};
    for (int i = 0; i < 4; ++i) {
      SceneObject& post = AddBox(world, {static_cast<float>(i + 1), 0.0f}, {0.2f, 1.0f});
      post.SetLayer(layers[i]);
      post.GetComponent<BoxCollider>()->isTrigger = i == 2;
    }
  }
};

struct RayCase {
  const char* name;
  LayerMask mask;
  float maxDistance;
  TriggerQuery triggers;
  std::vector<float> hitPosts;  // x of the posts hit, in order
};

class RaycastInPlane : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastInPlane, HitsMaskedLayersNearestFirstWithinReach) {
  Posts posts;
  const RayCase& c = GetParam();
  const glm::vec3 origin(0.0f, 0.0f, kCourseDepth);
  const std::vector<RaycastHit> hits =
      posts.physics.RaycastAll(origin, {1.0f, 0.0f, 0.0f}, c.maxDistance, c.mask, c.triggers);
  ASSERT_EQ(hits.size(), c.hitPosts.size());
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(X(hits[i].collider), c.hitPosts[i]);
    // A post is 0.2 wide, so the ray meets its near face 0.1 before its centre: the post at 3 is
    // hit at 2.9.
    EXPECT_NEAR(hits[i].distance, c.hitPosts[i] - 0.1f, 2e-4f);
    EXPECT_NEAR(hits[i].point.x, c.hitPosts[i] - 0.1f, 2e-4f);
    EXPECT_EQ(hits[i].normal, glm::vec3(-1.0f, 0.0f, 0.0f));
  }
  // The direction has length 2 here, and the single ray must still agree with the first entry of
  // the full list.
  const std::optional<RaycastHit> nearest =
      posts.physics.Raycast(origin, {2.0f, 0.0f, 0.0f}, c.maxDistance, c.mask, c.triggers);
  ASSERT_EQ(nearest.has_value(), !c.hitPosts.empty());
  if (nearest) {
    EXPECT_EQ(X(nearest->collider), c.hitPosts.front());
  }
}

// ShortOfThePost reaches 2.85, just under the near face of the post at 3. Each name becomes part
// of a test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastInPlane,
    ::testing::Values(RayCase{"AllLayers", kAllLayers, 100.0f, TriggerQuery::Include, {1, 2, 3, 4}},
                      RayCase{"Layers2And3", LayerBit(2) | LayerBit(3), 100.0f, TriggerQuery::Include, {2, 3, 4}},
                      RayCase{
                          "Unbounded", LayerBit(3), std::numeric_limits<float>::infinity(), TriggerQuery::Include, {3}},
                      RayCase{"ShortOfThePost", LayerBit(2) | LayerBit(3), 2.85f, TriggerQuery::Include, {2}},
                      RayCase{"TriggersIgnored", LayerBit(2) | LayerBit(3), 100.0f, TriggerQuery::Ignore, {2, 4}},
                      RayCase{"NoLayer", LayerBit(7), 100.0f, TriggerQuery::Include, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, CameraRayMeetsTheCoursePlane) {
  World world;
  PhysicsWorld physics(world);
  // The drawing board on layer 11 and a blocker over part of it on layer 12, as the stroke capture expects.
  SceneObject& board = AddBox(world, {0.0f, 0.0f}, {4.0f, 4.0f});
  board.SetLayer(11);
  board.GetComponent<BoxCollider>()->isTrigger = true;
  AddBox(world, {1.5f, 1.5f}, {1.0f, 1.0f}).SetLayer(12);
  // Lies right where the first ray lands, but on a layer outside the mask, so it must not show up
  // among the hits.
  AddBox(world, {-1.0f, -1.0f}, {1.0f, 1.0f}).SetLayer(3);
  const LayerMask boardLayers = LayerBit(11) | LayerBit(12);

  const glm::vec3 camera(0.0f, 0.0f, -10.0f);
  const glm::vec3 towards = glm::vec3(-1.0f, -1.0f, kCourseDepth) - camera;
  std::vector<RaycastHit> hits = physics.RaycastAll(camera, towards, 1000.0f, boardLayers);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->object().layer(), 11);
  EXPECT_NEAR(hits[0].point.x, -1.0f, 1e-5f);
  EXPECT_NEAR(hits[0].point.y, -1.0f, 1e-5f);
  EXPECT_EQ(hits[0].point.z, kCourseDepth);
  // A ray that crosses the plane hits a collider's cross-section rather than an edge, so the
  // normal points back along z to the camera's side.
  EXPECT_EQ(hits[0].normal, glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_NEAR(hits[0].distance, glm::length(towards), 1e-4f);

  // The blocker covers 1 to 2 on both axes, so this point lies on it and on the board: two hits.
  EXPECT_EQ(physics.RaycastAll(camera, glm::vec3(1.5f, 1.5f, kCourseDepth) - camera, 1000.0f, boardLayers).size(), 2u);
  EXPECT_FALSE(physics.Raycast(camera, {0.0f, 0.0f, -1.0f}, 1000.0f, boardLayers));  // looking away
  EXPECT_FALSE(physics.Raycast(camera, towards, 5.0f, boardLayers));                 // stops short of the plane
}

using Hits = std::vector<Collider*>;

// For comparing results as sets, since the order in which an overlap lists its colliders is not
// part of what is tested.
Hits Sorted(Hits hits) {
  std::sort(hits.begin(), hits.end());
  return hits;
}

TEST(Overlap, CircleFindsWhatItTouchesOnItsLayers) {
  World world;
  PhysicsWorld physics(world);
  Collider* ball = AddBall(world, {0.0f, 0.0f}).GetComponent<Collider>();
  SceneObject& wallObject = AddBox(world, {1.0f, 0.0f}, {0.2f, 1.0f});
  wallObject.SetLayer(4);
  Collider* wall = wallObject.GetComponent<Collider>();
  const float z = kCourseDepth;

  // The circle reaches left to x = 0.04, inside the ball's edge at 0.05.
  EXPECT_EQ(physics.OverlapCircle({0.1f, 0.0f, z}, 0.06f), Hits{ball});
  // Spans 0.2 to 0.8, between the ball's edge at 0.05 and the wall's face at 0.9. With radius 0.46
  // it spans 0.04 to 0.96 and touches both.
  EXPECT_EQ(physics.OverlapCircle({0.5f, 0.0f, z}, 0.3f), Hits{});
  EXPECT_EQ(Sorted(physics.OverlapCircle({0.5f, 0.0f, z}, 0.46f)), Sorted({ball, wall}));
  EXPECT_EQ(physics.OverlapCircle({0.5f, 0.0f, z}, 0.46f, LayerBit(4)), Hits{wall});
  EXPECT_EQ(physics.OverlapPoint({1.05f, 0.4f, 5.0f}), Hits{wall});  // z plays no part
  EXPECT_EQ(physics.OverlapPoint({1.15f, 0.0f, z}), Hits{});
}

TEST(Layers, TheMatrixDecidesWhatCollides) {
  World world;
  PhysicsWorld physics(world);
  AddBox(world, {0.0f, -0.5f}, {6.0f, 1.0f}).SetLayer(9);
  SceneObject& ghost = AddBall(world, {-1.0f, 0.5f});
  ghost.SetLayer(8);
  SceneObject& solid = AddBall(world, {1.0f, 0.5f});
  SceneObject& other = AddBall(world, {2.0f, 0.5f});
  other.SetLayer(5);
  physics.SetLayerCollision(8, 9, false);
  // Set as (8, 9) and asked as (9, 8): the order of the pair must not matter.
  EXPECT_FALSE(physics.LayersCollide(9, 8));
  EXPECT_TRUE(physics.LayersCollide(0, 9));
  Advance(world, 60);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, kBallRadius, 0.002f);
  // Sleep is a precondition of the next part: a sleeping body falls only if the change of the
  // matrix wakes it.
  ASSERT_TRUE(solid.GetComponent<RigidBody>()->IsSleeping());

  // Both the matrix and an object's layer may change under bodies at rest.
  physics.SetLayerCollision(0, 9, false);
  Advance(world, 10);
  EXPECT_LT(solid.transform().position().y, -0.1f);
  ASSERT_TRUE(other.GetComponent<RigidBody>()->IsSleeping());
  // Layer 8 has been cut off from the floor's layer 9 since the start, so moving there takes away
  // this ball's support.
  other.SetLayer(8);
  Advance(world, 10);
  EXPECT_LT(other.transform().position().y, -0.1f);
}

}  // namespace
}  // namespace engine
