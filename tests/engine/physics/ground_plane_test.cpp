/*
 * Checks physics in a horizontal plane. Each test makes a World, then a PhysicsWorld on it with
 * the Ground() settings, places static blocks and perhaps a runner in full 3D, and reads back
 * transforms after Advance or the hits of a ray. What matters about a block's height is whether it
 * spans y = kHeight, since bodies move over x and z only.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_scenes.h"

namespace engine {
namespace {

using testing::Advance;

constexpr float kHeight = 0.5f;  // where the ground plane cuts static colliders

PhysicsSettings Ground() {
  PhysicsSettings settings;
  settings.plane = PhysicsPlane::Ground;
  settings.planeDepth = kHeight;
  return settings;
}

SceneObject& AddBlock(World& world, glm::vec3 center, glm::vec3 size, int layer = 0, bool trigger = false) {
  SceneObject& block = world.CreateObject("block");
  block.SetLayer(layer);
  block.transform().SetPosition(center);
  auto& box = block.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return block;
}

// A runner-like body: feet at its position, a box from the feet up.
RigidBody& AddRunner(World& world, glm::vec3 feet) {
  SceneObject& runner = world.CreateObject("runner");
  runner.transform().SetPosition(feet);
  auto& box = runner.AddComponent<BoxCollider>();
  // With the feet at y = 0 the box spans y = -0.1 to 1.1, so the plane at 0.5 cuts through it.
  box.center = {0.0f, 0.5f, 0.0f};
  box.size = {0.4f, 1.2f, 0.4f};
  auto& body = runner.AddComponent<RigidBody>();
  body.freezeRotation = true;
  return body;
}

TEST(GroundPlane, BodiesMoveOverTheFloorAndGravityLeavesThePlane) {
  World world;
  PhysicsWorld physics(world, Ground());
  RigidBody& body = AddRunner(world, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(physics.gravity(), glm::vec3(0.0f)) << "gravity along y points out of the ground";
  body.SetVelocity({1.0f, 7.0f, 2.0f});
  EXPECT_EQ(body.velocity(), glm::vec3(1.0f, 0.0f, 2.0f)) << "the part off the plane is dropped";
  // 50 steps of 0.02 s make one second, so the distances below equal the speeds set above.
  Advance(world, 50);
  const glm::vec3 at = body.transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4f);
  EXPECT_NEAR(at.z, 2.0f, 1e-4f);
  EXPECT_EQ(at.y, 0.0f) << "the height stays the body's own";
}

TEST(GroundPlane, TurnsAreAboutTheWorldsUp) {
  World world;
  PhysicsWorld physics(world, Ground());
  RigidBody& body = AddRunner(world, {0.0f, 0.0f, 0.0f});
  body.freezeRotation = false;
  body.SetAngularVelocity(45.0f);
  EXPECT_NEAR(body.angularVelocity(), 45.0f, 1e-3f);
  Advance(world, 50);
  const glm::vec3 euler = body.transform().eulerAngles();
  EXPECT_NEAR(euler.y, 45.0f, 0.01f);
  EXPECT_NEAR(euler.x, 0.0f, 1e-4f);
  EXPECT_NEAR(euler.z, 0.0f, 1e-4f);
}

TEST(GroundPlane, WallsCrossingThePlaneStopBodiesAndThoseBelowItDoNot) {
  World world;
  PhysicsWorld physics(world, Ground());
  AddBlock(world, {0.0f, 0.5f, 2.0f}, {4.0f, 1.0f, 0.2f});   // a wall across the way, through the plane
  // The kerb's top is at y = 0 and the runner's box reaches down to -0.1, so in 3D they would
  // overlap; only the cut at kHeight lets the runner by.
  AddBlock(world, {0.0f, -0.1f, 1.0f}, {4.0f, 0.2f, 0.2f});  // a kerb below the plane: nothing to hit
  RigidBody& body = AddRunner(world, {0.0f, 0.0f, 0.0f});
  for (int i = 0; i < 100; ++i) {
    // Set anew before each step because the wall takes the speed away. Unhindered, 100 steps at 3
    // units/s would cover 6 units.
    body.SetVelocity({0.0f, 0.0f, 3.0f});
    Advance(world, 1);
  }
  const float z = body.transform().position().z;
  EXPECT_GT(z, 1.5f) << "passed the kerb";
  EXPECT_LT(z, 1.9f) << "stopped at the wall";
}

TEST(GroundPlane, ADownwardRayFindsTheGroundUnderneath) {
  World world;
  PhysicsWorld physics(world, Ground());
  const int ground = 8;
  // The block's top is at y = 0.6, but the hit is expected at 0.5, where the plane cuts it. Being
  // a trigger does not hide it from the ray.
  AddBlock(world, {0.0f, 0.2f, 0.0f}, {2.0f, 0.8f, 2.0f}, ground, true);
  AddBlock(world, {3.0f, 0.2f, 0.0f}, {2.0f, 0.8f, 2.0f});  // another layer
  const auto on = physics.Raycast({0.5f, 1.0f, 0.5f}, {0, -1, 0}, 1.5f, LayerBit(ground));
  ASSERT_TRUE(on.has_value());
  EXPECT_NEAR(on->point.y, kHeight, 1e-5f);
  EXPECT_NEAR(on->point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(on->point.z, 0.5f, 1e-4f);
  EXPECT_EQ(on->normal, glm::vec3(0, 1, 0));
  EXPECT_FALSE(physics.Raycast({3.0f, 1.0f, 0.0f}, {0, -1, 0}, 1.5f, LayerBit(ground))) << "other layers do not count";
  EXPECT_FALSE(physics.Raycast({1.5f, 1.0f, 0.0f}, {0, -1, 0}, 1.5f, LayerBit(ground))) << "off the edge";
  // From y = 3 a reach of 1.5 ends at y = 1.5, still above the plane.
  EXPECT_FALSE(physics.Raycast({0.0f, 3.0f, 0.0f}, {0, -1, 0}, 1.5f, LayerBit(ground))) << "too far above";
}

}  // namespace
}  // namespace engine
