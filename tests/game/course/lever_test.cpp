#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/course/lever.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

struct Push {
  float turned;  // degrees from the start, at the end
  glm::vec2 ball;
};

// A flap 1 long reaching right from its pin at the origin; a ball dropped on its far end, or a heavy bar.
Push PushDown(float minAngle, float maxAngle, float mass, int steps = 150) {
  PartWorld parts;
  engine::SceneObject& flap = parts.world.CreateObject("flap");
  flap.transform().SetPosition({0.0f, 0.0f, kCoursePlane});
  flap.AddComponent<engine::RigidBody>().angularDrag = 1.0f;
  parts.Block("Plank", {0.5f, 0.0f}, {1.0f, 0.08f}, 0.0f, false, &flap);
  Lever& lever = flap.AddComponent<Lever>();
  lever.minAngle = minAngle;
  lever.maxAngle = maxAngle;
  engine::SceneObject& ball = parts.Ball({0.85f, 0.6f});
  ball.GetComponent<engine::RigidBody>()->mass = mass;
  parts.Steps(steps);
  return {lever.Turned(), At(ball)};
}

TEST(Lever, TurnsUnderWhatFallsOnItAsFarAsItsStop) {
  struct Case {
    float minAngle, maxAngle, mass;
    float expectedTurn;
  };
  const Case cases[] = {
      {-30.0f, 30.0f, 0.1f, -30.0f},   // a ball tips it to its lower stop
      {-30.0f, 30.0f, 20.0f, -30.0f},  // and so does a bar's weight
      {0.0f, 60.0f, 0.1f, 0.0f},       // a flap that only opens upwards holds the ball up
      {-80.0f, 0.0f, 0.1f, -80.0f},    // and one that opens downwards lets it through
  };
  for (const Case& c : cases) {
    const Push push = PushDown(c.minAngle, c.maxAngle, c.mass);
    EXPECT_NEAR(push.turned, c.expectedTurn, 2.5f) << c.minAngle << " to " << c.maxAngle << ", mass " << c.mass;
  }
  EXPECT_LT(PushDown(-80.0f, 0.0f, 0.1f).ball.y, -0.5f);    // through the open flap, falling on
  EXPECT_GT(PushDown(0.0f, 60.0f, 0.1f, 40).ball.y, 0.0f);  // still on the flap
  const Push once = PushDown(-30.0f, 30.0f, 0.1f, 80);
  const Push again = PushDown(-30.0f, 30.0f, 0.1f, 80);
  EXPECT_EQ(once.turned, again.turned);
  EXPECT_EQ(once.ball, again.ball);
}

TEST(Lever, RefusesStopsThatMissItsStartOrABodyItCannotPin) {
  EXPECT_NE(RefusalOf(R"({"type": "Lever", "minAngle": 10})").find("minAngle"), std::string::npos);
  EXPECT_NE(RefusalOf(R"({"type": "Lever", "maxAngle": -5})").find("maxAngle"), std::string::npos);
  EXPECT_EQ(RefusalOf(R"({"type": "Lever", "minAngle": -90, "maxAngle": 0})"), "");
  for (const bool kinematic : {false, true}) {
    PartWorld parts;
    engine::LogCapture log;
    engine::SceneObject& flap = parts.world.CreateObject("flap");
    if (kinematic) flap.AddComponent<engine::RigidBody>().isKinematic = true;
    flap.AddComponent<Lever>();
    parts.Steps(1);
    EXPECT_EQ(log.CountContaining("content: Lever on 'flap': RigidBody"), 1) << kinematic;
  }
}

}  // namespace
}  // namespace game::testing
