#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/course/fan.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

struct Blown {
  glm::vec2 velocity;
  float bladeDegrees;
};

// A ball at rest in the middle of a wind zone 4 wide, after `steps`.
Blown Blow(glm::vec2 force, int steps, bool ball = true) {
  PartWorld parts;
  engine::SceneObject& zone = parts.Block("fan", {0.0f, 0.0f}, {4.0f, 4.0f}, 0.0f, true);
  zone.AddComponent<Fan>().force = force;
  engine::SceneObject& blade = parts.world.CreateObject("Blade0", &zone);
  engine::SceneObject& blown = parts.Ball({0.0f, 0.0f});
  if (!ball) blown.SetTag("Untagged");
  parts.Steps(steps);
  return {VelocityOf(blown), blade.transform().localEulerAngles().z};
}

TEST(Fan, PushesTheBallsInItsWindAsAnAcceleration) {
  const glm::vec2 cases[] = {{0.0f, 15.0f}, {0.0f, 5.0f}, {6.0f, 0.0f}};
  for (const glm::vec2 force : cases) {
    // Half a second of gravity; the wind from the step after the zone first sees the ball.
    const glm::vec2 expected = force * 0.48f + glm::vec2(0.0f, -9.81f) * 0.5f;
    const glm::vec2 v = Blow(force, 25).velocity;
    EXPECT_NEAR(v.x, expected.x, 0.1f) << force.x << ", " << force.y;
    EXPECT_NEAR(v.y, expected.y, 0.1f) << force.x << ", " << force.y;
  }
  EXPECT_NEAR(Blow({0.0f, 15.0f}, 25, false).velocity.y, -9.81f * 0.5f, 0.1f);  // only balls feel it
  EXPECT_NEAR(Blow({0.0f, 5.0f}, 3).bladeDegrees, 3 * 5.0f * 60.0f * 0.02f, 1e-3f);
  EXPECT_EQ(Blow({6.0f, 3.0f}, 40).velocity, Blow({6.0f, 3.0f}, 40).velocity);
}

TEST(Fan, RefusesWindTooStrongAndBlowsNone) {
  engine::LogCapture log;
  EXPECT_NEAR(Blow({0.0f, 900.0f}, 25).velocity.y, -9.81f * 0.5f, 0.1f);
  EXPECT_EQ(log.CountContaining("content: Fan on 'fan': force"), 1);
}

}  // namespace
}  // namespace game::testing
