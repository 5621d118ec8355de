#include <gtest/gtest.h>

#include "game/course/conveyor.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

struct Ride {
  glm::vec2 ball;
  float tread;
};

// A belt 6 long turned `degrees`, a ball set down on it just right of its middle, after `steps`.
Ride RideOn(float degrees, float speed, int steps) {
  PartWorld parts;
  engine::SceneObject& belt = parts.Block("belt", {0.0f, 0.0f}, {6.0f, 0.1f}, degrees);
  belt.AddComponent<Conveyor>().speed = speed;
  engine::SceneObject& tread = parts.world.CreateObject("Tread0", &belt);
  tread.transform().SetLocalPosition({0.4f, 0.0f, 0.0f});
  const glm::vec2 up = glm::vec2(belt.transform().up());
  const glm::vec2 along = glm::vec2(belt.transform().right());
  engine::SceneObject& ball = parts.Ball(along * 0.2f + up * 0.101f);
  parts.Steps(steps);
  return {At(ball), tread.transform().localPosition().x};
}

TEST(Conveyor, CarriesWhatLiesOnItAlongTheBeltAtItsSpeed) {
  struct Case {
    float degrees, speed;
    float expectedX;  // after 1 s, within a tenth: the ball starts at x 0.2
  };
  const Case cases[] = {
      {0.0f, 1.5f, 1.7f},    // to the right
      {0.0f, -1.0f, -0.8f},  // to the left
      {15.0f, 1.0f, 1.05f},  // up a slope it would roll down alone, a little behind the belt as it climbs
  };
  for (const Case& c : cases) {
    const Ride ride = RideOn(c.degrees, c.speed, 50);
    EXPECT_NEAR(ride.ball.x, c.expectedX, 0.1f) << c.degrees << " degrees, speed " << c.speed;
  }
  // The tread shows the way: 1.5 units in 6 is a quarter of the belt; from 0.4 it wraps round to -0.35.
  EXPECT_NEAR(RideOn(0.0f, 1.5f, 50).tread, -0.35f, 1e-3f);
  const Ride once = RideOn(15.0f, 1.0f, 80);
  const Ride again = RideOn(15.0f, 1.0f, 80);
  EXPECT_EQ(once.ball, again.ball);
}

TEST(Conveyor, RefusesASpeedOutOfRange) {
  EXPECT_NE(RefusalOf(R"({"type": "Conveyor", "speed": -40})").find("speed"), std::string::npos);
  EXPECT_EQ(RefusalOf(R"({"type": "Conveyor", "speed": -2})"), "");
}

}  // namespace
}  // namespace game::testing
