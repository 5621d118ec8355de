/*
 * Builds the scenes declared in the header out of two pieces, static boxes and balls with a rigid
 * body, both centred on the course depth. MakePit only computes positions and Build turns them
 * into objects, so a pit can be made once and built into several worlds. Fire is self-contained:
 * it makes its own world, runs it and returns only the counts.
 */
#include "tests/engine/physics/physics_scenes.h"

#include <cmath>

namespace engine::testing {

void Advance(World& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Frame(kStep);
}

SceneObject& AddBox(World& world, glm::vec2 center, glm::vec2 size, float degrees) {
  SceneObject& box = world.CreateObject("box");
  box.transform().SetPosition({center, kCourseDepth});
  box.transform().SetEulerAngles({0.0f, 0.0f, degrees});
  box.AddComponent<BoxCollider>().size = {size, kBoxDepth};
  return box;
}

SceneObject& AddBall(World& world, glm::vec2 center, float radius) {
  SceneObject& ball = world.CreateObject("ball");
  ball.transform().SetPosition({center, kCourseDepth});
  ball.AddComponent<SphereCollider>().radius = radius;
  ball.AddComponent<RigidBody>();
  return ball;
}

void PlanarBall::FixedUpdate() {
  // Looked up on the first step and kept. The object must carry a RigidBody by then, as AddBall
  // sees to.
  if (!body_) body_ = object().GetComponent<RigidBody>();
  const glm::vec3 velocity = body_->velocity();
  body_->SetVelocity({velocity.x, velocity.y, 0.0f});
}

void PlanarBall::Update() { height = transform().position().y; }

Pit MakePit(int ballCount) {
  Pit pit;
  pit.boxes = {
      {{0.0f, -0.25f}, {14.0f, 0.5f}, 0.0f},                                         // floor
      {{-6.25f, 3.0f}, {0.5f, 7.0f}, 0.0f},                                          // walls
      {{6.25f, 3.0f}, {0.5f, 7.0f}, 0.0f},   {{-3.0f, 4.0f}, {3.5f, 0.1f}, -20.0f},  // tilted bars
      {{2.5f, 3.2f}, {3.5f, 0.1f}, 25.0f},   {{-0.5f, 1.8f}, {3.0f, 0.1f}, -15.0f},
  };
  const int columns = 80;
  // Wider than a ball's diameter of 0.1, so neighbours start 0.04 apart. 80 columns run from x =
  // -5.5 to 5.56, or 5.63 in odd rows, inside the walls' inner faces at 6.
  const float spacing = 0.14f;
  for (int i = 0; i < ballCount; ++i) {
    const int row = i / columns;
    const int column = i % columns;
    // Odd rows shifted by half a gap, so that the columns do not fall as stacks.
    const float x = -5.5f + spacing * (static_cast<float>(column) + 0.5f * static_cast<float>(row % 2));
    pit.balls.push_back({x, 6.0f + spacing * static_cast<float>(row)});
  }
  return pit;
}

void Build(const Pit& pit, World& world) {
  for (const PitBox& box : pit.boxes) AddBox(world, box.center, box.size, box.degrees);
  for (const glm::vec2& at : pit.balls) AddBall(world, at).AddComponent<PlanarBall>();
}

VolleyOutcome Fire(const Volley& volley) {
  constexpr float kHalfLength = 1.0f;
  constexpr int kBalls = 13;
  World world;
  PhysicsWorld physics(world, volley.settings);
  // Without gravity the balls fly straight and a dynamic bar keeps its motion until it is hit.
  physics.SetGravity({0.0f, 0.0f, 0.0f});

  SceneObject& bar = world.CreateObject("bar");
  bar.transform().SetPosition({0.0f, 0.0f, kCourseDepth});
  bar.AddComponent<BoxCollider>().size = {2.0f * kHalfLength, 0.1f, 0.1f};
  RigidBody& barBody = bar.AddComponent<RigidBody>();
  const bool dynamic = volley.motion == BarMotion::DynamicTurning || volley.motion == BarMotion::DynamicSliding;
  const bool turning = volley.motion == BarMotion::KinematicTurning || volley.motion == BarMotion::DynamicTurning;
  barBody.mass = 20.0f;  // a line solid's
  barBody.isKinematic = !dynamic;
  if (volley.bulletBar) barBody.isBullet = *volley.bulletBar;
  if (turning) {
    barBody.SetAngularVelocity(180.0f);
  } else {
    // The bar comes down to meet the balls: at 9 units/s they close by 0.24 a step, more than
    // twice the bar's thickness.
    barBody.SetVelocity({0.0f, -3.0f, 0.0f});
  }

  std::vector<SceneObject*> balls;
  for (int i = 0; i < kBalls; ++i) {
    const float x = -0.9f + 0.15f * static_cast<float>(i);
    // At speed 9 and phase 0.5 the balls start half of 0.18 lower, at y = -0.69.
    SceneObject& ball = AddBall(world, {x, -0.6f - volley.phase * volley.speed * kStep});
    RigidBody& body = *ball.GetComponent<RigidBody>();
    if (volley.bulletBalls) body.isBullet = *volley.bulletBalls;
    body.SetVelocity({0.0f, volley.speed, 0.0f});
    balls.push_back(&ball);
  }

  // A ball passed when, seen from the bar, it crossed the bar's line between its ends.
  VolleyOutcome outcome;
  outcome.fired = kBalls;
  std::vector<glm::vec3> before(kBalls);
  std::vector<bool> passed(kBalls, false);
  for (int i = 0; i < kBalls; ++i) before[i] = bar.transform().InverseTransformPoint(balls[i]->transform().position());
  for (int step = 0; step < 40; ++step) {
    Advance(world, 1);
    for (int i = 0; i < kBalls; ++i) {
      // Measured in the bar's own frame, so the bar's sliding or turning counts as much as the
      // ball's flight.
      const glm::vec3 now = bar.transform().InverseTransformPoint(balls[i]->transform().position());
      if (!passed[i] && (before[i].y < 0.0f) != (now.y < 0.0f)) {
        // The share of the step after which y was zero: from -0.12 to 0.06 it is 2/3. The signs
        // differ, so the divisor is not zero.
        const float t = before[i].y / (before[i].y - now.y);
        if (std::abs(before[i].x + (now.x - before[i].x) * t) < kHalfLength) {
          passed[i] = true;
          ++outcome.passed;
        }
      }
      before[i] = now;
    }
  }
  return outcome;
}

}  // namespace engine::testing
