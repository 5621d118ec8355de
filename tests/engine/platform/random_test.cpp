/*
 * Tests the seeded generator from the outside and the detail functions for its arithmetic
 * directly. ReduceUnbiased turns 64 random bits into a remainder or asks for another draw,
 * UnitFromBits turns them into a float from 0 to 1, and Interpolate places such a float between
 * two ends. The direct tests feed in chosen bits to hit edges that random draws would seldom
 * reach. Integer ranges leave out their upper bound, while float ranges and Value may return both
 * ends.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

// The largest 64-bit input, used for the upper edge of both the remainder and the unit mapping.
constexpr uint64_t kAllBits = ~uint64_t{0};

TEST(Random, SameSeedGivesSameSequenceAndReseedingStartsItOver) {
  Random a(77);
  Random b(77);
  Random other(78);
  std::vector<int> first;
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const int drawn = a.Range(0, 1000000);
    first.push_back(drawn);
    EXPECT_EQ(drawn, b.Range(0, 1000000)) << "draw " << i;
    differences += drawn != other.Range(0, 1000000) ? 1 : 0;
  }
  // Two unrelated sequences over a million values agree in about 0.0001 of 100 draws, so 90 leaves
  // ample room for chance matches.
  EXPECT_GT(differences, 90);

  a.Seed(77);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000000), first[i]) << "draw " << i;
}

// Replays depend on this exact sequence: a change of generator or mapping must show up here,
// whichever compiler and standard library build the game.
TEST(Random, SequenceForAKnownSeedIsPinned) {
  // One generator feeds every expectation below, so adding, removing or swapping a draw shifts the
  // values expected after it.
  Random random(20240607);
  for (int expected : {3378, 2588, 3206, 2589, 3379, 3218}) EXPECT_EQ(random.Range(2500, 3500), expected);
  // Hexadecimal literals name the exact float, so a difference in the last bit fails here without
  // any tolerance hiding it.
  for (float expected : {0x1.cdf184p-1f, 0x1.28e01p-1f, 0x1.bd2fbp-1f}) EXPECT_EQ(random.Value(), expected);
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -929518092);
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), 36291591);
}

struct IntRangeCase {
  int min;
  int maxExclusive;
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysBelowMaxAndReachesBothEnds) {
  const auto [min, maxExclusive] = GetParam();
  Random random(5);
  bool sawMin = false;
  bool sawLast = false;
  // The widest case has 1000 values; the chance that 20000 draws miss a given one is about e^-20,
  // and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 20000; ++i) {
    const int drawn = random.Range(min, maxExclusive);
    ASSERT_GE(drawn, min);
    ASSERT_LT(drawn, maxExclusive);
    sawMin |= drawn == min;
    sawLast |= drawn == maxExclusive - 1;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawLast);
}

// The last two cases touch the limits of int, where arithmetic on the bounds could overflow.
// INT_MAX itself can only be a bound: the last case draws from INT_MAX - 3 to INT_MAX - 1.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntRangeCase{2500, 3500}, IntRangeCase{-3, 3}, IntRangeCase{0, 2},
                                           IntRangeCase{INT_MIN, INT_MIN + 3}, IntRangeCase{INT_MAX - 3, INT_MAX}));

TEST(Random, WidestIntRangeStaysInside) {
  Random random(9);
  std::set<bool> signs;
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, which does not fit in an int, so computing max - min in int would
    // overflow.
    const int drawn = random.Range(INT_MIN, INT_MAX);
    ASSERT_NE(drawn, INT_MAX);
    signs.insert(drawn < 0);
  }
  EXPECT_EQ(signs.size(), 2u);
}

TEST(Random, EmptyOrReversedRangesGiveMin) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 4), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
  // Comparisons with NaN are false, so a guard that only asked whether max <= min would let this
  // case through.
  EXPECT_EQ(random.Range(1.0f, std::nanf("")), 1.0f);
}

// An empty result means the input must be redrawn. The rejected inputs are the lowest 2^64 mod
// span, which leaves a multiple of span, so each remainder comes from equally many inputs.
TEST(Random, RejectsExactlyTheValuesThatWouldBiasTheRemainder) {
  // 2^64 = 1 (mod 3), so only 0 is rejected; 2^64 - 1 is divisible by 3.
  EXPECT_EQ(detail::ReduceUnbiased(0, 3), std::nullopt);
  EXPECT_EQ(detail::ReduceUnbiased(1, 3), 1u);
  EXPECT_EQ(detail::ReduceUnbiased(kAllBits, 3), 0u);
  // The widest span an int range needs: 2^64 = (2^32 - 1)(2^32 + 1) + 1, so again only 0.
  EXPECT_EQ(detail::ReduceUnbiased(0, 0xffffffffu), std::nullopt);
  EXPECT_EQ(detail::ReduceUnbiased(1, 0xffffffffu), 1u);
  // 2^64 mod 1000 = 616: the lowest 616 values are rejected, the next one is not.
  EXPECT_EQ(detail::ReduceUnbiased(615, 1000), std::nullopt);
  EXPECT_EQ(detail::ReduceUnbiased(616, 1000), 616u);
  // Powers of two divide 2^64 evenly: nothing is rejected.
  EXPECT_EQ(detail::ReduceUnbiased(0, 1024), 0u);
}

TEST(Random, UnitReachesBothEndsAndStaysInside) {
  EXPECT_EQ(detail::UnitFromBits(0), 0.0f);
  EXPECT_EQ(detail::UnitFromBits(kAllBits), 1.0f);
  // Taking 2^40 from kAllBits lowers its top 24 bits from 0xffffff to 0xfffffe and leaves the
  // other 40 set. That single step must already give less than 1, and a single step up from 0 must
  // give more than 0.
  EXPECT_LT(detail::UnitFromBits(kAllBits - (uint64_t{1} << 40)), 1.0f);
  EXPECT_GT(detail::UnitFromBits(uint64_t{1} << 40), 0.0f);

  Random random(11);
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

struct FloatRangeCase {
  float min;
  float max;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

// The last grid steps before each end are where rounding would step outside.
TEST_P(RandomFloatRange, EndsAreExactAndNothingFallsOutside) {
  const auto [min, max] = GetParam();
  EXPECT_EQ(detail::Interpolate(min, max, 0.0f), min);
  EXPECT_EQ(detail::Interpolate(min, max, 1.0f), max);
  for (uint64_t step = 0; step < 64; ++step) {
    // Each pass tests one grid point counted from the bottom and its mirror counted from the top,
    // 64 at either end.
    for (uint64_t bits : {step << 40, kAllBits - (step << 40)}) {
      const float value = detail::Interpolate(min, max, detail::UnitFromBits(bits));
      ASSERT_GE(value, min) << "bits " << bits;
      ASSERT_LE(value, max) << "bits " << bits;
    }
  }
  Random random(13);
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Range(min, max);
    ASSERT_GE(value, min);
    ASSERT_LE(value, max);
  }
}

// Both ends one float apart: here the weighted sum rounds to the float below min.
TEST(Random, RoundingNeverStepsOutsideANarrowRange) {
  // Floats between 2 and 4 lie 2^-22 apart and max is the very next one, so min and max are the
  // only results allowed.
  const float min = 0x1.ec0dc6p+1f;
  const float max = std::nextafter(min, 4.0f);
  // Sets the top 24 bits to 6103059, roughly 0.364 of their range; random draws would hardly ever
  // land on this one value.
  const float unit = detail::UnitFromBits(uint64_t{6103059} << 40);
  const float value = detail::Interpolate(min, max, unit);
  EXPECT_GE(value, min);
  EXPECT_LE(value, max);
}

constexpr float kFloatMax = std::numeric_limits<float>::max();

// From -kFloatMax to kFloatMax the difference max - min overflows to infinity, and with kFloatMax
// / 2 the sum of the ends does. The last case holds just two floats.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{0.1f, 0.3f}, FloatRangeCase{-1.0f, 1.0f},
                                           FloatRangeCase{1e-30f, 1e30f}, FloatRangeCase{-kFloatMax, kFloatMax},
                                           FloatRangeCase{kFloatMax / 2, kFloatMax},
                                           FloatRangeCase{1.0f, std::nextafter(1.0f, 2.0f)}));

}  // namespace
}  // namespace engine
