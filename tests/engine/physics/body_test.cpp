#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_scenes.h"

namespace engine {
namespace {

using testing::AddBall;
using testing::AddBox;
using testing::Advance;
using testing::kBallRadius;
using testing::kCourseDepth;
using testing::kStep;

constexpr float kGravity = 9.81f;

glm::vec2 At(const SceneObject& object) { return glm::vec2(object.transform().position()); }

TEST(RigidBody, FallsFreelyInWorldUnits) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& ball = AddBall(world, {0.0f, 1.0f});
  const int steps = 25;
  Advance(world, steps);
  // Box2D's semi-implicit Euler gets the speed exactly and overshoots the fall by at most g·dt·t/2 (less as the
  // step splits up with speed). Were the internal scale to leak, both would be off by a factor of four.
  const float t = steps * kStep;
  EXPECT_NEAR(1.0f - At(ball).y, 0.5f * kGravity * t * t, 0.5f * kGravity * kStep * t);
  EXPECT_NEAR(ball.GetComponent<RigidBody>()->velocity().y, -kGravity * t, 1e-4f);
  EXPECT_FLOAT_EQ(ball.transform().position().z, kCourseDepth);
}

TEST(RigidBody, ForcesAndImpulsesAreInWorldUnits) {
  World world;
  PhysicsWorld physics(world);
  RigidBody& body = *AddBall(world, {0.0f, 0.0f}).GetComponent<RigidBody>();
  body.mass = 2.0f;
  body.useGravity = false;
  body.AddImpulse({2.0f, 0.0f, 5.0f});  // z is dropped
  EXPECT_EQ(body.velocity(), glm::vec3(1.0f, 0.0f, 0.0f));
  for (int i = 0; i < 10; ++i) {
    body.AddForce({0.0f, 4.0f, 0.0f});  // lasts one step: 2 units/s² for 0.2 s
    Advance(world, 1);
  }
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
  EXPECT_NEAR(body.velocity().y, 0.4f, 1e-5f);
}

// A fast body's fixed step is cut into several Box2D steps; its force still acts over all of them.
TEST(RigidBody, AForceLastsTheWholeStepHoweverItIsCut) {
  for (const float speed : {0.0f, 40.0f}) {
    World world;
    PhysicsWorld physics(world);
    RigidBody& body = *AddBall(world, {0.0f, 0.0f}).GetComponent<RigidBody>();
    body.useGravity = false;
    body.SetVelocity({speed, 0.0f, 0.0f});
    body.AddForce({0.0f, 5.0f, 0.0f});
    Advance(world, 1);
    EXPECT_NEAR(body.velocity().y, 5.0f * 0.02f, 1e-5f) << speed;
  }
}

// A pinned body with its turn limited stops at the limits, measured from the angle it was pinned at.
TEST(RigidBody, APinnedBodyTurnsOnlyWithinItsLimits) {
  struct Case {
    float start, spin, turnMin, turnMax, expected;
  };
  for (const Case c : {Case{0.0f, -200.0f, -30.0f, 30.0f, -30.0f}, Case{0.0f, 200.0f, -30.0f, 30.0f, 30.0f},
                       Case{40.0f, 200.0f, 0.0f, 90.0f, 130.0f}, Case{0.0f, 200.0f, 30.0f, -30.0f, 0.0f}}) {
    World world;
    PhysicsWorld physics(world);
    SceneObject& box = AddBox(world, {0.0f, 0.0f}, {1.0f, 0.1f});
    box.transform().SetEulerAngles({0.0f, 0.0f, c.start});
    RigidBody& body = box.AddComponent<RigidBody>();
    body.useGravity = false;
    body.freezePositionX = body.freezePositionY = true;
    body.limitTurn = true;
    body.turnMin = c.turnMin;
    body.turnMax = c.turnMax;
    LogCapture quiet;  // the reversed limits are reported, and the body turns freely
    Advance(world, 1);
    body.SetAngularVelocity(c.spin);
    Advance(world, 50);
    const float turned = std::remainder(box.transform().eulerAngles().z, 360.0f);
    if (c.turnMin <= c.turnMax) {
      EXPECT_NEAR(turned, c.expected, 1.0f) << c.start << " spun " << c.spin;
    } else {
      EXPECT_EQ(quiet.CountContaining("turns between 30 and -30 degrees"), 1);
      EXPECT_GT(std::abs(turned), 60.0f) << "turning freely";
    }
  }
}

TEST(RigidBody, ConstraintsHoldTheirAxes) {
  World world;
  PhysicsWorld physics(world);
  auto add = [&](float x, bool freezeX, bool freezeY, bool freezeRotation) -> SceneObject& {
    SceneObject& box = AddBox(world, {x, 0.0f}, {0.2f, 0.2f});
    RigidBody& body = box.AddComponent<RigidBody>();
    body.freezePositionX = freezeX;
    body.freezePositionY = freezeY;
    body.freezeRotation = freezeRotation;
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.SetAngularVelocity(90.0f);
    return box;
  };
  SceneObject& onlyY = add(0.0f, true, false, false);
  SceneObject& onlyX = add(3.0f, false, true, false);
  SceneObject& pinned = add(6.0f, true, true, false);
  SceneObject& upright = add(9.0f, false, false, true);
  Advance(world, 20);  // 0.4 s

  EXPECT_NEAR(At(onlyY).x, 0.0f, 1e-4f);
  EXPECT_LT(At(onlyY).y, -0.5f);
  EXPECT_NEAR(At(onlyX).x, 3.4f, 1e-3f);
  EXPECT_NEAR(At(onlyX).y, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(At(pinned), glm::vec2(6.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(pinned.transform().eulerAngles().z, 36.0f, 0.01f);
  EXPECT_EQ(upright.transform().eulerAngles().z, 0.0f);
  EXPECT_EQ(upright.GetComponent<RigidBody>()->angularVelocity(), 0.0f);
}

TEST(RigidBody, ComesToRestWithExactlyZeroSpeed) {
  World world;
  PhysicsWorld physics(world);
  AddBox(world, {0.0f, -0.5f}, {8.0f, 1.0f});
  SceneObject& ball = AddBall(world, {0.3f, 0.5f});
  RigidBody& body = *ball.GetComponent<RigidBody>();
  // Rolling off, slowed by drag: its speed shrinks without ever being exactly zero, until Box2D puts it to sleep.
  body.drag = 2.0f;
  body.angularDrag = 2.0f;
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  // As the game's balls do, every step: hand the body back its velocity without z. That alone must not keep
  // Box2D from putting it to sleep.
  ball.AddComponent<testing::PlanarBall>();
  Advance(world, 300);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body.angularVelocity(), 0.0f);
  EXPECT_NEAR(At(ball).y, kBallRadius, 0.002f);  // resting on its true radius, Box2D's skin and slop included
}

TEST(RigidBody, StaticKinematicAndDynamicBodies) {
  World world;
  PhysicsWorld physics(world);
  AddBox(world, {0.0f, -0.5f}, {10.0f, 1.0f});
  SceneObject& fixed = AddBox(world, {-2.0f, 1.0f}, {0.4f, 0.4f});
  SceneObject& dynamic = AddBox(world, {0.0f, 1.0f}, {0.4f, 0.4f});
  dynamic.AddComponent<RigidBody>();
  // A kinematic paddle sliding right along the floor's surface, with a ball in its way.
  SceneObject& paddle = AddBox(world, {-1.0f, 0.2f}, {0.2f, 0.4f});
  RigidBody& paddleBody = paddle.AddComponent<RigidBody>();
  paddleBody.isKinematic = true;
  paddleBody.SetVelocity({1.0f, 0.0f, 0.0f});
  SceneObject& ball = AddBall(world, {-0.5f, kBallRadius});

  Advance(world, 50);
  EXPECT_EQ(At(fixed), glm::vec2(-2.0f, 1.0f));                       // colliders without a body never move
  EXPECT_NEAR(At(dynamic).y, 0.2f, 0.005f);                           // fell and rests on the floor
  EXPECT_NEAR(At(paddle).x, 0.0f, 1e-4f);                             // moved by its velocity alone,
  EXPECT_NEAR(At(paddle).y, 0.2f, 1e-6f);                             // through the floor, untouched by gravity,
  EXPECT_GT(At(ball).x, At(paddle).x + 0.1f + kBallRadius - 0.005f);  // and it pushed the ball ahead of it
}

TEST(RigidBody, ChildCollidersMakeOneBody) {
  World world;
  PhysicsWorld physics(world);
  AddBox(world, {0.0f, -0.5f}, {10.0f, 1.0f});
  // A line solid's way: the segments exist first as static colliders, then the root gets its body.
  SceneObject& root = world.CreateObject("root");
  root.transform().SetPosition({0.0f, 1.0f, kCourseDepth});
  SceneObject& left = world.CreateObject("left", &root);
  left.transform().SetLocalPosition({-0.4f, 0.0f, 0.0f});
  left.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.1f};
  SceneObject& right = world.CreateObject("right", &root);
  right.transform().SetLocalPosition({0.4f, 0.3f, 0.0f});
  BoxCollider& rightBox = right.AddComponent<BoxCollider>();
  rightBox.size = {0.2f, 0.2f, 0.1f};
  Advance(world, 10);
  EXPECT_EQ(At(left), glm::vec2(-0.4f, 1.0f));
  EXPECT_EQ(rightBox.attachedRigidbody(), nullptr);

  RigidBody& body = root.AddComponent<RigidBody>();
  body.mass = 20.0f;
  Advance(world, 200);
  EXPECT_EQ(rightBox.attachedRigidbody(), &body);
  // It fell and tipped over as one piece until both boxes stood on a corner at the same height, still as far apart
  // as they were built. Two separate bodies would have landed flat, 0.8 apart.
  EXPECT_NEAR(At(left).y, At(right).y, 0.002f);
  EXPECT_GT(At(left).y, 0.12f);
  EXPECT_NEAR(glm::distance(At(left), At(right)), glm::length(glm::vec2(0.8f, 0.3f)), 1e-4f);
  EXPECT_TRUE(body.IsSleeping());
}

TEST(RigidBody, ChildWithItsOwnBodyMovesApart) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& root = world.CreateObject("root");
  root.transform().SetPosition({0.0f, 1.0f, kCourseDepth});
  root.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.1f};
  root.AddComponent<RigidBody>().isKinematic = true;
  SceneObject& child = AddBall(world, {0.5f, 1.0f});
  child.SetParent(&root);
  Advance(world, 10);
  EXPECT_EQ(At(root), glm::vec2(0.0f, 1.0f));
  EXPECT_LT(At(child).y, 0.9f);
}

TEST(RigidBody, TransformMovedByHandTeleportsTheBody) {
  World world;
  PhysicsWorld physics(world);
  AddBox(world, {0.0f, -0.5f}, {4.0f, 1.0f});
  SceneObject& ball = AddBall(world, {0.0f, kBallRadius});
  RigidBody& body = *ball.GetComponent<RigidBody>();
  Advance(world, 60);
  ASSERT_TRUE(body.IsSleeping());

  ball.transform().SetPosition({1.0f, 1.0f, kCourseDepth});  // as a portal does
  Advance(world, 1);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_EQ(At(ball).x, 1.0f);
  EXPECT_NEAR(At(ball).y, 1.0f - kGravity * kStep * kStep, 1e-5f);
}

TEST(RigidBody, MovingAStaticColliderByHandWakesWhatRestsOnIt) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& platform = AddBox(world, {0.0f, -0.5f}, {4.0f, 1.0f});
  SceneObject& ball = AddBall(world, {0.0f, kBallRadius});
  Advance(world, 60);
  ASSERT_TRUE(ball.GetComponent<RigidBody>()->IsSleeping());
  // The goal box's platform sinks step by step under the balls in it.
  for (int i = 1; i <= 20; ++i) {
    platform.transform().SetPosition({0.0f, -0.5f - 0.005f * static_cast<float>(i), kCourseDepth});
    Advance(world, 1);
  }
  Advance(world, 10);
  EXPECT_NEAR(At(ball).y, kBallRadius - 0.1f, 0.003f);
}

TEST(RigidBody, MadeKinematicItStopsWhereItIs) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& ball = AddBall(world, {0.0f, 1.0f});
  RigidBody& body = *ball.GetComponent<RigidBody>();
  Advance(world, 10);
  body.isKinematic = true;  // as the game freezes its balls
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  const glm::vec2 frozen = At(ball);
  Advance(world, 10);
  EXPECT_EQ(At(ball), frozen);

  body.isKinematic = false;  // and lets them go: from rest
  Advance(world, 1);
  EXPECT_NEAR(body.velocity().y, -kGravity * kStep, 1e-5f);
}

TEST(RigidBody, KinematicMovesCarryWhatRestsOnThem) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& lift = AddBox(world, {0.0f, 0.0f}, {2.0f, 0.2f});
  RigidBody& liftBody = lift.AddComponent<RigidBody>();
  liftBody.isKinematic = true;
  SceneObject& ball = AddBall(world, {0.0f, 0.1f + kBallRadius});
  Advance(world, 60);
  for (int i = 1; i <= 50; ++i) {
    liftBody.MovePosition({0.0f, 0.01f * static_cast<float>(i), kCourseDepth});
    Advance(world, 1);
  }
  EXPECT_NEAR(At(lift).y, 0.5f, 1e-5f);
  EXPECT_NEAR(At(ball).y, 0.5f + 0.1f + kBallRadius, 0.005f);
  EXPECT_EQ(liftBody.velocity(), glm::vec3(0.0f));  // the move's speed lasted one step each

  liftBody.MoveRotation(-10.0f);
  Advance(world, 1);
  EXPECT_NEAR(lift.transform().eulerAngles().z, 350.0f, 1e-3f);
  EXPECT_EQ(liftBody.angularVelocity(), 0.0f);
}

TEST(RigidBody, LeavesTheSimulationWhileInactiveAndReturns) {
  World world;
  PhysicsWorld physics(world);
  SceneObject& floor = AddBox(world, {0.0f, -0.5f}, {4.0f, 1.0f});
  SceneObject& ball = AddBall(world, {0.0f, kBallRadius});
  RigidBody& body = *ball.GetComponent<RigidBody>();
  Advance(world, 60);
  ASSERT_TRUE(body.IsSleeping());

  // A pooled ball keeps what it was given while away, and takes it back into the simulation.
  ball.SetActive(false);
  EXPECT_FALSE(body.simulated());
  ball.transform().SetPosition({1.0f, 1.0f, kCourseDepth});
  body.SetVelocity({2.0f, 0.0f, 0.0f});
  Advance(world, 10);
  EXPECT_EQ(At(ball), glm::vec2(1.0f, 1.0f));
  ball.SetActive(true);
  EXPECT_EQ(body.velocity(), glm::vec3(2.0f, 0.0f, 0.0f));
  Advance(world, 1);
  EXPECT_GT(At(ball).x, 1.0f);

  // A sleeping ball falls when the floor under it goes away, and stops when it comes back.
  ball.transform().SetPosition({0.0f, kBallRadius, kCourseDepth});
  body.SetVelocity({0.0f, 0.0f, 0.0f});
  Advance(world, 60);
  ASSERT_TRUE(body.IsSleeping());
  floor.GetComponent<BoxCollider>()->SetEnabled(false);
  Advance(world, 10);
  EXPECT_LT(At(ball).y, -0.1f);
  floor.GetComponent<BoxCollider>()->SetEnabled(true);
  ball.transform().SetPosition({0.0f, 0.5f, kCourseDepth});
  Advance(world, 60);
  EXPECT_NEAR(At(ball).y, kBallRadius, 0.002f);
}

TEST(RigidBody, BadSettingsLogOnceAndFallBack) {
  LogCapture log;
  World world;
  PhysicsWorld physics(world);
  SceneObject& ball = AddBall(world, {0.0f, 1.0f});
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.mass = -2.0f;
  Advance(world, 10);
  EXPECT_EQ(log.Count("physics: engine::RigidBody on 'ball' has mass -2; using 1"), 1);
  EXPECT_LT(At(ball).y, 1.0f);
}

std::vector<float> RunPit(int balls, int steps) {
  World world;
  PhysicsWorld physics(world);
  testing::Build(testing::MakePit(balls), world);
  Advance(world, steps);
  std::vector<float> state;
  for (RigidBody* body : world.FindObjectsOfType<RigidBody>()) {
    const glm::vec3 p = body->transform().position();
    const glm::vec3 v = body->velocity();
    state.insert(state.end(), {p.x, p.y, p.z, v.x, v.y, body->transform().eulerAngles().z});
  }
  return state;
}

TEST(RigidBody, SameInputGivesBitIdenticalRuns) {
  const std::vector<float> first = RunPit(300, 200);
  const std::vector<float> second = RunPit(300, 200);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine
