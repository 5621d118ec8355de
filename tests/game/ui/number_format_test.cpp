/*
 * Pins down how money is grouped and how BigNumber moves between units, with tables of inputs and
 * exact results and no game booted. The rows gather at the edges: the last grouped amount,
 * INT_MIN, unit numbers without a name and bounds that cannot work.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/log.h"
#include "game/ui/big_number.h"
#include "game/ui/float_extensions.h"

namespace game {
namespace {

// 2099999999 is the largest amount that gets commas, with the same limit below zero; from
// 2100000000 on the digits come out plain.
TEST(FormatMoney, GroupsByThousandsWithinItsRange) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-100, "-100"},
      {-1000, "-1,000"},
      {-123456, "-123,456"},
      {1234567, "1,234,567"},
      {2099999999, "2,099,999,999"},
      {-2099999999, "-2,099,999,999"},
      {2100000000, "2100000000"},
      {INT_MIN, "-2147483648"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(FloatExtensions::FormatMoney(n), text) << n;
  EXPECT_EQ(FloatExtensions::FormatMoney(1234567, 2), "1,234,567");  // the comma position has no effect
}

TEST(BigNumber, BalancesIntoUnits) {
  // Divides by 1000 until below the bound: 1234567, 1234, 1. Two divisions give unit 2, and the
  // remainders are lost.
  BigNumber million(1234567, 0, 1000);
  million.BlanceUints();
  EXPECT_EQ(million.number, 1);
  EXPECT_EQ(million.uints, 2);
  EXPECT_EQ(million.GetUintStr(), "M");
  EXPECT_EQ(million.ToString(), "");  // below 1000 in its unit

  EXPECT_EQ(BigNumber(1500, 1, 1000).ToString(), "1,500");
  EXPECT_EQ(BigNumber(15, 1, 1000).ToString(), "");
  EXPECT_EQ(BigNumber(-1234, 0, 1000).ToString(), "-1,234");
  EXPECT_EQ(BigNumber(1234, 2, 5000).ToString(), "1,234");  // another bound: the number as it is
  EXPECT_EQ(BigNumber(12, 1, 1000).HasDot(5), "");
}

TEST(BigNumber, UnitNames) {
  const std::pair<int, const char*> cases[] = {{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"},
                                               {5, ""}, {26, ""}, {27, ""}, {-1, ""}};
  for (const auto& [uints, name] : cases) EXPECT_EQ(BigNumber(1, uints, 1000).GetUintStr(), name) << uints;
}

// INT_MIN gives 0 one unit lower; at unit 0 there is no lower unit, so it is returned unchanged.
TEST(BigNumber, OnlyTheLowestNumberGoesDownAUnit) {
  BigNumber lowest(INT_MIN, 2, 1000);
  EXPECT_EQ(lowest.FixNumbser(), 0);
  EXPECT_EQ(lowest.uints, 1);
  BigNumber plain(-5000, 2, 1000);
  EXPECT_EQ(plain.FixNumbser(), -5000);
  EXPECT_EQ(plain.uints, 2);
  BigNumber atTheBottom(INT_MIN, 0, 1000);
  EXPECT_EQ(atTheBottom.FixNumbser(), INT_MIN);
  atTheBottom.BlanceUints();  // its absolute value is itself, below every bound
  EXPECT_EQ(atTheBottom.uints, 0);
}

// Dividing by 0 or -5 would never bring 4000 under the bound, so the amount stays whole and one
// line is logged.
TEST(BigNumber, ABoundThatCannotBeLeftIsRefused) {
  for (const int bound : {0, -5}) {
    BigNumber amount(4000, 0, bound);
    engine::LogCapture log;
    amount.BlanceUints();
    EXPECT_EQ(amount.number, 4000);
    EXPECT_EQ(amount.uints, 0);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

}  // namespace
}  // namespace game
