#include <gtest/gtest.h>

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

std::vector<RigidBody*> PitBalls(World& world) {
  std::vector<RigidBody*> bodies;
  for (testing::PlanarBall* ball : world.FindObjectsOfType<testing::PlanarBall>())
    bodies.push_back(ball->object().GetComponent<RigidBody>());
  return bodies;
}

int Awake(const std::vector<RigidBody*>& bodies) {
  int awake = 0;
  for (const RigidBody* body : bodies) awake += body->IsSleeping() ? 0 : 1;
  return awake;
}

// Box2D's own sleep leaves a pile like this creeping for ever (bench/physics: physics_bench rest).
TEST(RestRule, APileComesToRestAndWakesWhenTouched) {
  World world;
  PhysicsWorld physics(world);
  testing::Build(testing::MakePit(500), world);
  const std::vector<RigidBody*> balls = PitBalls(world);
  int steps = 0;
  while (Awake(balls) > 0 && steps < 1500) {
    Advance(world, 10);
    steps += 10;
  }
  ASSERT_EQ(Awake(balls), 0) << "after " << steps << " steps";
  for (const RigidBody* body : balls) ASSERT_EQ(body->velocity(), glm::vec3(0.0f));

  // A ball dropped on the pile wakes the part it lands on, which settles again.
  SceneObject& late = AddBall(world, {5.5f, 2.0f});  // clear of the bars
  late.AddComponent<testing::PlanarBall>();
  const std::vector<RigidBody*> all = PitBalls(world);
  Advance(world, 40);
  EXPECT_GT(Awake(all), 1);
  Advance(world, 300);
  EXPECT_EQ(Awake(all), 0);
}

TEST(RestRule, SlowButMovingBodiesStayAwake) {
  World world;
  PhysicsWorld physics(world);
  physics.SetGravity({0.0f, 0.0f, 0.0f});
  // A kinematic body moves as slowly as it is told to.
  SceneObject& platform = AddBox(world, {0.0f, 0.0f}, {1.0f, 0.1f});
  RigidBody& platformBody = platform.AddComponent<RigidBody>();
  platformBody.isKinematic = true;
  platformBody.SetVelocity({0.01f, 0.0f, 0.0f});
  // A bar 3 long turning at 20 deg/s: slow at its centre, but its ends sweep at 0.5 units/s.
  SceneObject& bar = AddBox(world, {0.0f, 3.0f}, {3.0f, 0.1f});
  RigidBody& barBody = bar.AddComponent<RigidBody>();
  barBody.SetAngularVelocity(20.0f);
  // A ball spinning as slowly in place is at rest.
  SceneObject& ball = AddBall(world, {3.0f, 3.0f});
  RigidBody& ballBody = *ball.GetComponent<RigidBody>();
  ballBody.SetAngularVelocity(20.0f);

  Advance(world, 100);
  EXPECT_FALSE(platformBody.IsSleeping());
  EXPECT_NEAR(platform.transform().position().x, 0.02f, 1e-4f);
  EXPECT_FALSE(barBody.IsSleeping());
  EXPECT_TRUE(ballBody.IsSleeping());
  EXPECT_EQ(ballBody.angularVelocity(), 0.0f);
}

// The rule floods only from bodies that have just rested long enough and from islands that have just split: a
// pile whose bodies rested long ago, held awake by one mover, must still sleep the step the mover goes.
TEST(RestRule, AnIslandHeldAwakeRestsOnceWhatHeldItLeaves) {
  World world;
  PhysicsWorld physics(world);
  AddBox(world, {0.0f, -0.5f}, {20.0f, 1.0f});
  std::vector<RigidBody*> balls;
  for (int i = 0; i < 3; ++i)
    balls.push_back(AddBall(world, {1.96f * kBallRadius * i, kBallRadius}).GetComponent<RigidBody>());
  // Touching the last ball and creeping up past it (a kinematic body rests only when it stops).
  SceneObject& mover = AddBox(world, {3.92f * kBallRadius + kBallRadius + 0.5f, 0.5f}, {1.0f, 1.0f});
  RigidBody& moverBody = mover.AddComponent<RigidBody>();
  moverBody.isKinematic = true;
  moverBody.SetVelocity({0.0f, 0.01f, 0.0f});

  Advance(world, 120);  // the balls have rested for far longer than the rest time
  ASSERT_EQ(Awake(balls), 3);
  mover.SetActive(false);
  Advance(world, 1);
  EXPECT_EQ(Awake(balls), 0);
}

TEST(RestRule, ZeroRestTimeLeavesSleepToBox2D) {
  World world;
  PhysicsSettings settings;
  settings.restTime = 0.0f;
  PhysicsWorld physics(world, settings);
  physics.SetGravity({0.0f, 0.0f, 0.0f});
  SceneObject& ball = AddBall(world, {0.0f, 0.0f});
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.SetVelocity({0.05f, 0.0f, 0.0f});  // above Box2D's tolerance, below the rule's
  Advance(world, 100);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace engine
