#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/haptics.h"
#include "engine/scene/world.h"
#include "game/boot/game_session.h"
#include "game/core/game_platform.h"
#include "game/game/data_manager.h"
#include "game/ui/vibrator.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Pulses = std::vector<long long>;

TEST(Vibrator, StrengthIsTenTimesTheIntensityTruncated) {
  auto haptics = std::make_shared<engine::RecordingHaptics>();
  {
    engine::World world;
    world.services().Emplace<GamePlatform>().haptics = haptics;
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

TEST(Vibrator, GateDropsRequestsUntilItReopensOnALaterFrame) {
  auto haptics = std::make_shared<engine::RecordingHaptics>();
  GameSession session{{.contentRoot = INKFALL_TEST_FIXTURES "/content", .haptics = haptics}};
  ASSERT_TRUE(session.Boot()) << session.failure();
  session.Frame(kFrame);
  DataManager& data = *DataManager::Instance();
  ASSERT_TRUE(haptics->pulses.empty());

  data.SetVibrator(0.5f);
  data.SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses, Pulses{5});
  EXPECT_TRUE(data.isVibratoring);

  session.Frame(kFrame);  // 0.017 s on: still closed, and what comes now is dropped, not kept for later
  data.SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses, Pulses{5});

  session.Frame(kFrame);  // 0.033 s on: open again
  EXPECT_FALSE(data.isVibratoring);
  data.SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses, (Pulses{5, 5}));

  for (int i = 0; i < 5; ++i) session.Frame(kFrame);
  EXPECT_EQ(haptics->pulses, (Pulses{5, 5}));
  EXPECT_FALSE(data.isVibratoring);
}

}  // namespace
}  // namespace game
