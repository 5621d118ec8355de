#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/course/bumper.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

// Drops a ball from `height` above the middle of a pad turned `degrees`, and answers its velocity in the pad's
// frame (along its face, off it) in the first step it moves away from it.
glm::vec2 OffPad(float degrees, float speed, bool ball = true, float height = 1.0f) {
  PartWorld parts;
  engine::SceneObject& pad = parts.Block("pad", {0.0f, 0.0f}, {2.0f, 0.1f}, degrees);
  pad.AddComponent<Bumper>().speed = speed;
  engine::SceneObject& dropped = parts.Ball({0.0f, height});
  if (!ball) dropped.SetTag("Untagged");
  const glm::vec2 normal = glm::vec2(pad.transform().up());
  const glm::vec2 along = glm::vec2(pad.transform().right());
  bool fell = false;
  for (int step = 0; step < 200; ++step) {
    parts.Steps(1);
    const glm::vec2 v = VelocityOf(dropped);
    const float off = glm::dot(v, normal);
    if (off < -0.5f) fell = true;
    if (fell && off > 0.05f) return {glm::dot(v, along), off};
  }
  return glm::vec2(0.0f);
}

TEST(Bumper, SendsEveryBallOffAlongTheNormalAtItsSpeed) {
  struct Case {
    float degrees, speed;
  };
  for (const Case c : {Case{0.0f, 3.0f}, Case{0.0f, 7.0f}, Case{25.0f, 5.0f}, Case{-40.0f, 5.0f}}) {
    for (const float height : {0.5f, 2.0f}) {
      // Gravity takes a step's worth off before the step is seen; the slope's pull along the face as much.
      const glm::vec2 off = OffPad(c.degrees, c.speed, true, height);
      EXPECT_NEAR(off.y, c.speed, 0.25f) << c.degrees << " degrees, speed " << c.speed << ", from " << height;
      EXPECT_NEAR(off.x, 0.0f, 0.25f) << c.degrees << " degrees, speed " << c.speed << ", from " << height;
    }
  }
  EXPECT_EQ(OffPad(25.0f, 5.0f), OffPad(25.0f, 5.0f));
  // What is not a ball lands as on any plank.
  EXPECT_LT(OffPad(0.0f, 7.0f, false).y, 1.0f);
}

// A pad throws a ball that strikes its end as it throws one landing in the middle; a round bumper sends each
// ball off from where it struck it.
TEST(Bumper, APadThrowsAlongItsUpARoundBumperAwayFromTheStrike) {
  struct Case {
    bool round;
    float x;  // where the ball falls, the bumper at the origin
    glm::vec2 expected;
  };
  const float s = 4.0f;
  const Case cases[] = {
      {false, 0.0f, {0.0f, s}},
      {false, 0.48f, {0.0f, s}},  // on the pad's end
      {true, 0.0f, {0.0f, s}},
      {true,
       0.15f,
       {s * 0.6f, s * 0.8f}},  // struck 0.15 right of the top of a sphere 0.2 across (the ball's 0.05 added)
  };
  for (const Case& c : cases) {
    PartWorld parts;
    engine::SceneObject& bumper = parts.world.CreateObject("bumper");
    bumper.transform().SetPosition({0.0f, 0.0f, kCoursePlane});
    if (c.round) {
      bumper.AddComponent<engine::SphereCollider>().radius = 0.2f;
    } else {
      bumper.transform().SetLocalScale({1.0f, 0.1f, 0.3f});
      bumper.AddComponent<engine::BoxCollider>();
    }
    bumper.AddComponent<Bumper>().speed = s;
    engine::SceneObject& ball = parts.Ball({c.x, 0.6f});
    glm::vec2 off(0.0f);
    for (int step = 0; step < 60 && off.y <= 0.0f; ++step) {
      parts.Steps(1);
      if (VelocityOf(ball).y > 0.0f) off = VelocityOf(ball);
    }
    EXPECT_NEAR(off.x, c.expected.x, 0.3f) << (c.round ? "round, " : "pad, ") << c.x;
    EXPECT_NEAR(off.y, c.expected.y, 0.3f) << (c.round ? "round, " : "pad, ") << c.x;
  }
}

TEST(Bumper, RefusesASpeedOutOfRange) {
  EXPECT_NE(RefusalOf(R"({"type": "Bumper", "speed": 0})").find("speed"), std::string::npos);
  EXPECT_NE(RefusalOf(R"({"type": "Bumper", "speed": 99})").find("speed"), std::string::npos);
  EXPECT_EQ(RefusalOf(R"({"type": "Bumper", "speed": 6})"), "");
}

}  // namespace
}  // namespace game::testing
