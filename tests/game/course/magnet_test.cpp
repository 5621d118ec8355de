#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/content/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/course/magnet.h"
#include "game/course/part_look.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

// A magnet at the origin with a core 0.1 across, without gravity, and a ball at rest `distance` to its right.
struct Pull {
  float speedAfterStep;
  float distanceAtEnd;
};

Pull PullFrom(float distance, float strength, float radius) {
  PartWorld parts;
  parts.physics.SetGravity({0.0f, 0.0f, 0.0f});
  engine::SceneObject& core = parts.Block("magnet", {0.0f, 0.0f}, {0.1f, 0.1f});
  Magnet& magnet = core.AddComponent<Magnet>();
  magnet.strength = strength;
  magnet.radius = radius;
  engine::SceneObject& ball = parts.Ball({distance, 0.0f});
  parts.Steps(1);
  Pull pull{-VelocityOf(ball).x, 0.0f};
  parts.Steps(150);
  pull.distanceAtEnd = glm::length(At(ball));
  return pull;
}

TEST(Magnet, PullsBallsInItsReachHarderCloseInAndHoldsThemOnItsCore) {
  struct Case {
    float distance, strength, radius;
    float speed;  // after one step: strength × (1 − distance / radius) × 0.02
  };
  for (const Case c : {Case{0.5f, 30.0f, 1.0f, 0.3f}, Case{0.25f, 30.0f, 1.0f, 0.45f}, Case{0.8f, 30.0f, 2.0f, 0.36f},
                       Case{1.2f, 30.0f, 1.0f, 0.0f}}) {
    const Pull pull = PullFrom(c.distance, c.strength, c.radius);
    EXPECT_NEAR(pull.speedAfterStep, c.speed, 0.01f) << c.distance << " from a reach of " << c.radius;
    // Held against the core (its half-width and the ball's radius), or left where it was.
    EXPECT_NEAR(pull.distanceAtEnd, c.speed > 0.0f ? 0.1f : c.distance, 0.02f) << c.distance;
  }
  EXPECT_EQ(PullFrom(0.6f, 30.0f, 1.0f).distanceAtEnd, PullFrom(0.6f, 30.0f, 1.0f).distanceAtEnd);
}

// While it holds a ball it shows the lit accent, its faint reach staying as faint.
TEST(Magnet, LightsUpWhileABallIsInReach) {
  PartWorld parts;
  parts.physics.SetGravity({0.0f, 0.0f, 0.0f});
  engine::SceneObject& magnet = parts.world.CreateObject("magnet");
  magnet.transform().SetPosition({0.0f, 0.0f, kCoursePlane});
  magnet.AddComponent<Magnet>().radius = 1.0f;
  engine::SceneObject& reach = parts.world.CreateObject("Reach", &magnet);
  auto& look = reach.AddComponent<engine::MeshRenderer>();
  engine::Material faint;
  faint.color = {0.58f, 0.36f, 0.95f, 0.16f};
  look.material = std::make_shared<engine::Material>(faint);
  parts.Steps(2);
  EXPECT_EQ(look.material->color, glm::vec4(0.58f, 0.36f, 0.95f, 0.16f));
  parts.Ball({0.5f, 0.0f});
  parts.Steps(2);
  EXPECT_EQ(look.material->color, glm::vec4(glm::vec3(kAccentLit), 0.16f));
}

TEST(Magnet, RefusesAReachOrStrengthOutOfRange) {
  EXPECT_NE(RefusalOf(R"({"type": "Magnet", "radius": 0})").find("radius"), std::string::npos);
  EXPECT_NE(RefusalOf(R"({"type": "Magnet", "strength": -5})").find("strength"), std::string::npos);
  EXPECT_EQ(RefusalOf(R"({"type": "Magnet", "strength": 40, "radius": 1.5})"), "");
}

}  // namespace
}  // namespace game::testing
