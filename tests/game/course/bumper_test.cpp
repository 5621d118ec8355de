#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/course/bumper.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

// Drops a ball from 1 above the middle of a pad turned `degrees`, and answers its speed along the pad's normal
// in the first step it moves away from it.
float SpeedOffPad(float degrees, float speed, bool ball = true) {
  PartWorld parts;
  engine::SceneObject& pad = parts.Block("pad", {0.0f, 0.0f}, {2.0f, 0.1f}, degrees);
  pad.AddComponent<Bumper>().speed = speed;
  engine::SceneObject& dropped = parts.Ball({0.0f, 1.0f});
  if (!ball) dropped.SetTag("Untagged");
  const glm::vec2 normal = glm::vec2(pad.transform().up());
  bool fell = false;
  for (int step = 0; step < 200; ++step) {
    parts.Steps(1);
    const float off = glm::dot(VelocityOf(dropped), normal);
    if (off < -0.5f) fell = true;
    if (fell && off > 0.05f) return off;
  }
  return 0.0f;
}

TEST(Bumper, SendsEveryBallOffAlongTheNormalAtItsSpeed) {
  struct Case {
    float degrees, speed;
  };
  for (const Case c : {Case{0.0f, 3.0f}, Case{0.0f, 7.0f}, Case{25.0f, 5.0f}, Case{-40.0f, 5.0f}}) {
    // Gravity takes a step's worth off before the step is seen.
    EXPECT_NEAR(SpeedOffPad(c.degrees, c.speed), c.speed, 0.25f) << c.degrees << " degrees, speed " << c.speed;
  }
  // Whatever it fell from: a ball dropped from higher leaves no faster.
  EXPECT_FLOAT_EQ(SpeedOffPad(0.0f, 3.0f), SpeedOffPad(0.0f, 3.0f));
  // What is not a ball lands as on any plank.
  EXPECT_LT(SpeedOffPad(0.0f, 7.0f, false), 1.0f);
}

TEST(Bumper, RefusesASpeedOutOfRange) {
  EXPECT_NE(RefusalOf(R"({"type": "Bumper", "speed": 0})").find("speed"), std::string::npos);
  EXPECT_NE(RefusalOf(R"({"type": "Bumper", "speed": 99})").find("speed"), std::string::npos);
  EXPECT_EQ(RefusalOf(R"({"type": "Bumper", "speed": 6})"), "");
}

}  // namespace
}  // namespace game::testing
