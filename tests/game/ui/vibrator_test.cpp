/*
 * Checks how a vibration request becomes a recorded pulse: first the scaling from intensity to
 * whole strength in a bare world, then the gate in DataManager that lets one request through and
 * drops others until it reopens. The gate test steps single frames because reopening depends on
 * game time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/haptics.h"
#include "engine/scene/world.h"
#include "game/boot/game_session.h"
#include "game/core/game_platform.h"
#include "game/game/data_manager.h"
#include "game/ui/vibrator.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

using Pulses = std::vector<long long>;

TEST(Vibrator, StrengthIsTenTimesTheIntensityTruncated) {
  auto haptics = std::make_shared<engine::RecordingHaptics>();
  {
    // Each world ends with its block, so the call after both blocks finds none.
    engine::World world;
    world.services().Emplace<GamePlatform>().haptics = haptics;
    // 0.99 gives 9.9 and is cut to 9, not rounded to 10; 0.05 gives 0.5, and its pulse of 0 is
    // still sent.
    for (float intensity : {0.5f, 0.25f, 0.99f, 1.0f, 0.05f}) Vibrator::SetVibrator(intensity);
    EXPECT_EQ(haptics->pulses, (Pulses{5, 2, 9, 10, 0}));
  }
  {
    engine::World world;  // a platform without vibration: the request is simply dropped
    world.services().Emplace<GamePlatform>();
    Vibrator::SetVibrator(0.5f);
  }
  Vibrator::SetVibrator(0.5f);  // nor any world
  EXPECT_EQ(haptics->pulses.size(), 5u);
}

class VibratorGate : public testing_support::HeadlessGame {};

TEST_F(VibratorGate, DropsRequestsUntilItReopensOnALaterFrame) {
  auto haptics = std::make_shared<engine::RecordingHaptics>();
  ASSERT_NO_FATAL_FAILURE(Boot({.contentRoot = INKFALL_TEST_FIXTURES "/content", .haptics = haptics}));
  Frames(1);
  DataManager& data = *DataManager::Instance();
  // A pulse during boot would upset the exact lists below and could leave the gate closed.
  ASSERT_TRUE(haptics->pulses.empty());

  data.SetVibrator(0.5f);
  data.SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses, Pulses{5});
  EXPECT_TRUE(data.isVibratoring);

  Frames(1);  // 0.017 s on: still closed, and what comes now is dropped, not kept for later
  data.SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses, Pulses{5});

  Frames(1);  // 0.033 s on: open again
  EXPECT_FALSE(data.isVibratoring);
  data.SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses, (Pulses{5, 5}));

  Frames(5);
  EXPECT_EQ(haptics->pulses, (Pulses{5, 5}));
  EXPECT_FALSE(data.isVibratoring);
}

}  // namespace
}  // namespace game
