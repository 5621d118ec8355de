/*
 * Checks how a frame pace is read from text, how many frames it allows for a duration, and what
 * frame times a pacer draws from it. The pacer is judged by its sequence of deltas, which depends
 * on the pace and the seed.
 */
#include "app/common/frame_pace.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace app {
namespace {

TEST(FramePace, ReadsARateOrARange) {
  std::string error;
  const auto steady = ParseFramePace("144", error);
  ASSERT_TRUE(steady);
  EXPECT_EQ(steady->Name(), "144");
  EXPECT_FALSE(steady->jittered());
  const auto range = ParseFramePace("45-60", error);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->Name(), "45-60");
  EXPECT_TRUE(range->jittered());
  EXPECT_TRUE(ParseFramePace("1-1000", error));
  // 0 and 1001 lie just outside the accepted 1 to 1000; the message must quote the rejected text.
  for (const char* bad : {"", "0", "1001", "-", "60-", "-60", "60-45", "6.5", " 60", "60x", "45-60-90"}) {
    EXPECT_FALSE(ParseFramePace(bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

TEST(FramePace, LimitsCoverTheTimeAtTheFastestRate) {
  EXPECT_EQ((FramePace{30, 30}.FramesFor(10.0)), 300);
  // Counted at 60, since 45 would give only 450 frames and a fast run would stop before ten
  // seconds.
  EXPECT_EQ((FramePace{45, 60}.FramesFor(10.0)), 600);
}

TEST(FramePacer, JitterStaysInItsRangeAndRepeatsWithTheSeed) {
  FramePacer steady(FramePace{30, 30}, 7);
  EXPECT_FLOAT_EQ(steady.NextDelta(), 1.0f / 30.0f);
  EXPECT_EQ(FramePacer(FramePace{}, 7).NextDelta(), engine::kReferenceFrame) << "the default is the game's own frame";

  auto deltas = [](std::uint64_t seed) {
    FramePacer pacer(FramePace{45, 60}, seed);
    std::vector<float> out;
    for (int i = 0; i < 200; ++i) out.push_back(pacer.NextDelta());
    return out;
  };
  const std::vector<float> first = deltas(1);
  EXPECT_EQ(first, deltas(1));
  EXPECT_NE(first, deltas(2));
  float shortest = 1.0f, longest = 0.0f;
  for (float d : first) {
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  EXPECT_GE(shortest, engine::kReferenceFrame);
  EXPECT_LE(longest, 1.0f / 45.0f);
  // Rates and frame times run opposite ways: the shortest must be faster than 57 and the longest
  // slower than 48, so 200 draws have to come near both ends.
  EXPECT_LT(shortest, 1.0f / 57.0f) << "the rate wanders over the range";
  EXPECT_GT(longest, 1.0f / 48.0f);
}

}  // namespace
}  // namespace app
