#include <gtest/gtest.h>

#include "app/common/frame_clock.h"

namespace app {
namespace {

// Game time follows the real frame time, so a slow machine plays at full speed with coarser frames.
TEST(FrameClockTest, GameTimeFollowsTheMeasuredFrameTimeClampedAfterAStall) {
  FrameClock clock;
  EXPECT_FLOAT_EQ(clock.Tick(1000.0), FrameClock::kFirstDelta);  // nothing measured yet
  double now = 1000.0;
  double played = 0.0;
  for (int i = 0; i < 50; ++i) played += clock.Tick(now += 20.0);  // 50 fps for a second
  EXPECT_NEAR(played, 1.0, 1e-5);
  EXPECT_DOUBLE_EQ(clock.frameMilliseconds(), 20.0);
  EXPECT_NEAR(clock.fps(), 50.0, 1e-9);
  EXPECT_FLOAT_EQ(clock.Tick(now += 750.0), FrameClock::kMaxDelta);  // a stall
  EXPECT_DOUBLE_EQ(clock.frameMilliseconds(), 750.0);
  EXPECT_FLOAT_EQ(clock.Tick(now), 0.0f);        // two frames at one reading
  EXPECT_FLOAT_EQ(clock.Tick(now - 5.0), 0.0f);  // a clock that steps back gives no negative time
}

}  // namespace
}  // namespace app
