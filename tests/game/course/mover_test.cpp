#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_stepper.h"
#include "game/core/course_plane_depth.h"
#include "game/course/mover.h"
#include "game/course/sway.h"

namespace game {
namespace {

constexpr float kStep = engine::kFixedStep;
constexpr float kPlane = kCoursePlaneDepth;

void Steps(engine::World& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Frame(kStep);
}

glm::vec2 At(const engine::SceneObject& object) { return glm::vec2(object.transform().position()); }

engine::SceneObject& Ball(engine::World& world, glm::vec2 at) {
  engine::SceneObject& ball = world.CreateObject("ball");
  ball.transform().SetPosition({at.x, at.y, kPlane});
  ball.AddComponent<engine::RigidBody>();
  ball.AddComponent<engine::SphereCollider>().radius = 0.05f;
  return ball;
}

// A plank 1 long on a mover; kinematic when `body`.
Mover& MovingPlank(engine::World& world, std::vector<float> path, float speed, Mover::Mode mode, bool body) {
  engine::SceneObject& plank = world.CreateObject("plank");
  plank.transform().SetPosition({0.0f, 0.0f, kPlane});
  plank.transform().SetLocalScale({1.0f, 0.1f, 0.3f});
  if (body) plank.AddComponent<engine::RigidBody>();
  plank.AddComponent<engine::BoxCollider>();
  Mover& mover = plank.AddComponent<Mover>();
  mover.path = std::move(path);
  mover.speed = speed;
  mover.mode = mode;
  return mover;
}

// A 2 × 1 rectangle at 1 unit/s, after whole steps: looping goes on round the corner to the start, back and
// forth turns at the last point and retraces the path.
TEST(Mover, FollowsItsPathStepByStepLoopingOrBackAndForth) {
  struct Case {
    Mover::Mode mode;
    int steps;
    glm::vec2 expected;
  };
  const std::vector<float> rectangle{0, 0, 2, 0, 2, 1, 0, 1};
  const Case cases[] = {
      {Mover::Mode::Loop, 50, {1.0f, 0.0f}},           // 1 unit along the first leg
      {Mover::Mode::Loop, 125, {2.0f, 0.5f}},          // 2.5 units: half way up the second leg
      {Mover::Mode::Loop, 275, {0.0f, 0.5f}},          // 5.5 units: on the closing leg back to the start
      {Mover::Mode::Loop, 350, {1.0f, 0.0f}},          // 7 units: round once (6) and 1 more
      {Mover::Mode::BackAndForth, 275, {0.5f, 1.0f}},  // 5.5 units: 0.5 short of the last point (its way is 5)
      {Mover::Mode::BackAndForth, 350, {2.0f, 1.0f}},  // 7 units: back along the last leg to its start
      {Mover::Mode::BackAndForth, 550, {1.0f, 0.0f}},  // 11 units: round once (10) and 1 more
  };
  for (const bool body : {false, true}) {
    for (const Case& c : cases) {
      engine::World world;
      engine::PhysicsWorld physics(world);
      Mover& mover = MovingPlank(world, rectangle, 1.0f, c.mode, body);
      Steps(world, c.steps);
      const glm::vec2 at = At(mover.object());
      EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << "body " << body << ", steps " << c.steps;
      EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << "body " << body << ", steps " << c.steps;
    }
  }
}

TEST(Mover, PlacesItselfAtItsStartDistanceAndIgnoresTheFrameRate) {
  for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    engine::World world;
    engine::PhysicsWorld physics(world);
    Mover& mover = MovingPlank(world, {0, 0, 4, 0}, 1.0f, Mover::Mode::BackAndForth, true);
    mover.startDistance = 1.5f;
    world.Frame(0.0f);
    EXPECT_NEAR(At(mover.object()).x, 1.5f, 1e-5f);
    // Three seconds of game time are 150 fixed steps at any frame rate: 1.5 + 3 units = 4.5, back at 3.5.
    const int frames = static_cast<int>(std::lround(3.0f / frame));
    for (int i = 0; i < frames; ++i) world.Frame(frame);
    EXPECT_NEAR(At(mover.object()).x, 3.5f, 2e-3f) << "frame " << frame;
  }
}

TEST(Mover, LiftsABallRestingOnItAndPushesOneInItsWay) {
  engine::World world;
  engine::PhysicsWorld physics(world);
  Mover& lift = MovingPlank(world, {0, 0, 0, 2}, 0.5f, Mover::Mode::BackAndForth, true);
  engine::SceneObject& rider = Ball(world, {0.0f, 0.11f});
  Steps(world, 150);  // 1.5 units up
  EXPECT_NEAR(At(lift.object()).y, 1.5f, 1e-3f);
  EXPECT_NEAR(At(rider).y, 1.5f + 0.1f, 0.01f);
  EXPECT_NEAR(At(rider).x, 0.0f, 0.01f);

  engine::World pushing;
  engine::PhysicsWorld pushingPhysics(pushing);
  engine::SceneObject& floor = pushing.CreateObject("floor");
  floor.transform().SetPosition({2.0f, -0.5f, kPlane});
  floor.transform().SetLocalScale({8.0f, 0.1f, 0.3f});
  floor.AddComponent<engine::BoxCollider>();
  // An upright pusher sweeping right along the floor meets a ball resting ahead of it.
  Mover& pusher = MovingPlank(pushing, {0, -0.1f, 3, -0.1f}, 1.0f, Mover::Mode::Loop, true);
  pusher.object().transform().SetLocalScale({0.1f, 0.6f, 0.3f});
  engine::SceneObject& ball = Ball(pushing, {1.0f, -0.39f});
  Steps(pushing, 75);  // the pusher is at 1.5
  EXPECT_GT(At(ball).x, 1.5f);
}

TEST(Mover, RefusesAPathWithoutTwoPointsOrLength) {
  for (const std::vector<float>& path :
       {std::vector<float>{1, 2}, std::vector<float>{0, 0, 1}, std::vector<float>{3, 3, 3, 3}}) {
    engine::LogCapture log;
    engine::World world;
    Mover& mover = MovingPlank(world, path, 1.0f, Mover::Mode::Loop, false);
    mover.object().transform().SetPosition({5, 6, kPlane});
    Steps(world, 10);
    EXPECT_FALSE(mover.valid());
    EXPECT_EQ(At(mover.object()), glm::vec2(5, 6));
    EXPECT_GE(log.CountContaining("content: Mover on 'plank'"), 1) << path.size();
  }
}

TEST(Paddle, TurnsAllTheWayOrSwingsWithinItsArc) {
  struct Case {
    float degreesPerSecond;
    float swing;
    int steps;
    float expected;  // degrees from the start, in [0, 360)
  };
  const Case cases[] = {
      {90, 0, 50, 90},    // a quarter turn a second
      {90, 0, 250, 90},   // and round again
      {-90, 0, 50, 270},  // clockwise
      {60, 60, 25, 30},   // out to one end of a 60° arc
      {60, 60, 50, 0},    // back through the start
      {60, 60, 75, 330},  // to the other end
      {60, 60, 100, 0},   // and home
  };
  for (const bool body : {false, true}) {
    for (const Case& c : cases) {
      engine::World world;
      engine::PhysicsWorld physics(world);
      engine::SceneObject& paddle = world.CreateObject("paddle");
      paddle.transform().SetPosition({0, 0, kPlane});
      engine::SceneObject& blade = world.CreateObject("blade", &paddle);
      blade.transform().SetLocalPosition({0.5f, 0, 0});
      blade.transform().SetLocalScale({1.0f, 0.1f, 0.3f});
      blade.AddComponent<engine::BoxCollider>();
      if (body) paddle.AddComponent<engine::RigidBody>();
      Paddle& turning = paddle.AddComponent<Paddle>();
      turning.degreesPerSecond = c.degreesPerSecond;
      turning.swing = c.swing;
      Steps(world, c.steps);
      const float angle = paddle.transform().eulerAngles().z;
      EXPECT_NEAR(std::remainder(angle - c.expected, 360.0f), 0.0f, 0.05f)
          << "body " << body << ", " << c.degreesPerSecond << "°/s, swing " << c.swing << ", steps " << c.steps;
      EXPECT_NEAR(At(paddle).x, 0.0f, 1e-4f);  // it turns about its pivot
    }
  }
}

// Boards hung from a mover trail it: the first sits on its x at once, the next lag behind.
TEST(Sway, TrailsAMover) {
  engine::World world;
  Mover& leader = MovingPlank(world, {0, 3, 2, 3}, 1.0f, Mover::Mode::BackAndForth, false);
  engine::SceneObject& chain = world.CreateObject("chain");
  for (int i = 0; i < 3; ++i)
    world.CreateObject("board", &chain).transform().SetPosition({0, -0.2f * static_cast<float>(i), kPlane});
  Sway& sway = chain.AddComponent<Sway>();
  sway.follow = &leader.transform();
  Steps(world, 25);
  const float first = chain.children()[0]->transform().position().x;
  const float third = chain.children()[2]->transform().position().x;
  EXPECT_NEAR(first, At(leader.object()).x, 1e-4f);
  EXPECT_GT(third, 0.0f);
  EXPECT_LT(third, first);
}

}  // namespace
}  // namespace game
