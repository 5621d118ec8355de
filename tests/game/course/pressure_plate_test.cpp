/*
 * Loads a plate with balls or a bar in a small physics world and checks the height of its gate,
 * 0.5 when shut and 1.5 when open. Each Plate builds its own world with the settings in place,
 * Drop adds balls above the trigger, and stepping lets them land and the gate travel. The last
 * test covers refusals, both of values given as JSON and of settings found unusable once the world
 * runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/log.h"
#include "game/course/pressure_plate.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

struct Plate {
  PartWorld parts;
  PressurePlate* plate = nullptr;
  engine::SceneObject* gate = nullptr;
  std::vector<engine::SceneObject*> balls;

  // A floor with a trough 1.2 wide over it, the plate's trigger on its floor, and a gate 2 to the right that
  // opens upwards by 1.
  explicit Plate(float weight) {
    parts.Block("floor", {0.0f, -0.05f}, {1.2f, 0.1f});
    parts.Block("left", {-0.65f, 0.3f}, {0.1f, 0.7f});
    parts.Block("right", {0.65f, 0.3f}, {0.1f, 0.7f});
    engine::SceneObject& zone = parts.Block("plate", {0.0f, 0.1f}, {1.2f, 0.2f}, 0.0f, true);
    gate = &parts.Block("gate", {2.0f, 0.5f}, {0.1f, 1.0f});
    // Kinematic, so gravity cannot pull the gate down and it stays where the plate puts it.
    gate->AddComponent<engine::RigidBody>().isKinematic = true;
    plate = &zone.AddComponent<PressurePlate>();
    plate->weight = weight;
    plate->gate = &gate->transform();
    plate->openOffset = {0.0f, 1.0f};
    plate->speed = 2.0f;
  }
  void Drop(int count) {
    // The walls' inner faces are at ±0.6, so a row from -0.4 in steps of 0.12 has room for eight
    // balls.
    for (int i = 0; i < count; ++i) balls.push_back(&parts.Ball({-0.4f + 0.12f * static_cast<float>(i), 0.3f}));
  }
};

TEST(PressurePlate, OpensItsGateWhileWeighedAndClosesItWhenTheWeightGoes) {
  struct Case {
    int balls;
    float weight;
    bool opens;
  };
  // At about 0.1 a ball, three stay under 0.35 and four pass it.
  for (const Case c : {Case{3, 0.35f, false}, Case{4, 0.35f, true}, Case{1, 0.1f, true}, Case{0, 0.1f, false}}) {
    Plate plate(c.weight);
    plate.Drop(c.balls);
    plate.parts.Steps(75);  // they land, and the gate has time to travel 1 at 2 units/s
    EXPECT_EQ(plate.plate->weighed(), c.opens) << c.balls << " balls on " << c.weight;
    EXPECT_NEAR(At(*plate.gate).y, c.opens ? 1.5f : 0.5f, 1e-3f) << c.balls << " balls on " << c.weight;
  }
  // Taken out of play, the balls weigh nothing: the gate comes back down.
  Plate plate(0.35f);
  plate.Drop(4);
  plate.parts.Steps(75);
  for (engine::SceneObject* ball : plate.balls) ball->SetActive(false);
  plate.parts.Steps(20);
  EXPECT_FALSE(plate.plate->weighed());
  // 19 steps of 0.04 give 0.74, and the tolerance is just over one step's travel.
  EXPECT_NEAR(At(*plate.gate).y, 1.5f - 2.0f * 0.02f * 19, 0.05f);  // on its way down at its speed
  plate.parts.Steps(40);
  EXPECT_NEAR(At(*plate.gate).y, 0.5f, 1e-3f);
}

TEST(PressurePlate, ABarOnItWeighsAsMuchAsItsMass) {
  Plate plate(5.0f);
  engine::SceneObject& bar = plate.parts.Block("bar", {0.0f, 0.5f}, {1.0f, 0.1f});
  // A single body, so a plate that counted bodies instead of adding up mass would stay below 5.
  bar.AddComponent<engine::RigidBody>().mass = 20.0f;
  plate.parts.Steps(75);
  EXPECT_TRUE(plate.plate->weighed());
  EXPECT_NEAR(At(*plate.gate).y, 1.5f, 1e-3f);
}

TEST(PressurePlate, RefusesAMissingGateOrOneThatCannotMove) {
  EXPECT_NE(RefusalOf(R"({"type": "PressurePlate", "weight": 0})").find("weight"), std::string::npos);
  EXPECT_NE(RefusalOf(R"({"type": "PressurePlate", "speed": -1})").find("speed"), std::string::npos);
  struct Case {
    bool gate;
    glm::vec2 offset;
    const char* field;
  };
  for (const Case c : {Case{false, {0.0f, 1.0f}, "gate"}, Case{true, {0.0f, 0.0f}, "openOffset"}}) {
    Plate plate(0.1f);
    engine::LogCapture log;
    if (!c.gate) plate.plate->gate = nullptr;
    plate.plate->openOffset = c.offset;
    plate.Drop(2);
    plate.parts.Steps(60);
    // Two balls are enough for a weight of 0.1, so only the refusal keeps the gate shut. It is
    // logged once, not on each of the 60 steps.
    EXPECT_EQ(log.CountContaining(std::string("content: PressurePlate on 'plate': ") + c.field), 1);
    EXPECT_NEAR(At(*plate.gate).y, 0.5f, 1e-6f) << c.field;
  }
}

}  // namespace
}  // namespace game::testing
