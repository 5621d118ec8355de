#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scenes.h"

namespace engine {
namespace {

using testing::BarMotion;
using testing::Volley;

class Tunnelling : public ::testing::TestWithParam<BarMotion> {};

// Bodies as the game makes them, with the default physics settings: no ball fired at a moving 0.1-thick bar at
// the game's speeds may come out on the other side.
TEST_P(Tunnelling, NoBallPassesThroughAMovingBar) {
  int fired = 0;
  int passed = 0;
  for (float speed : {8.0f, 9.0f, 10.0f}) {
    for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
      Volley volley;
      volley.motion = GetParam();
      volley.speed = speed;
      volley.phase = phase;
      const testing::VolleyOutcome outcome = testing::Fire(volley);
      fired += outcome.fired;
      passed += outcome.passed;
    }
  }
  EXPECT_EQ(passed, 0) << "of " << fired;
}

INSTANTIATE_TEST_SUITE_P(Bars, Tunnelling,
                         ::testing::Values(BarMotion::KinematicTurning, BarMotion::KinematicSliding,
                                           BarMotion::DynamicTurning, BarMotion::DynamicSliding),
                         [](const auto& info) {
                           switch (info.param) {
                             case BarMotion::KinematicTurning: return "KinematicTurning";
                             case BarMotion::KinematicSliding: return "KinematicSliding";
                             case BarMotion::DynamicTurning: return "DynamicTurning";
                             case BarMotion::DynamicSliding: return "DynamicSliding";
                           }
                           return "";
                         });

}  // namespace
}  // namespace engine
