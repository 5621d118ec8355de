#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "app/common/local_day.h"
#include "game/economy/daily_level.h"

namespace app {
namespace {

std::tm Date(long long year, int month, int day) {
  std::tm local{};
  local.tm_year = static_cast<int>(year - 1900);
  local.tm_mon = month - 1;
  local.tm_mday = day;
  return local;
}

// A clock set far ahead or behind gives no date at all rather than an overflow or a date of year -4453805.
TEST(LocalDay, DatesOutsideTheCalendarAreNoDate) {
  const struct {
    std::tm local;
    int day;
  } cases[] = {
      {Date(1970, 1, 1), 0},
      {Date(2027, 1, 4), 20822},
      {Date(2028, 2, 29), 21243},
      {Date(9999, 12, 31), game::kLastDay},
      {Date(1969, 12, 31), game::kNoDay},
      {Date(10000, 1, 1), game::kNoDay},
      {Date(2027, 2, 29), game::kNoDay},
      {Date(2027, 13, 1), game::kNoDay},
      {Date(INT_MAX + 1900LL, 1, 1), game::kNoDay},
      {Date(INT_MIN + 1900LL, 12, 31), game::kNoDay},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DayOf(c.local), c.day) << c.local.tm_year + 1900LL << "-" << c.local.tm_mon + 1 << "-" << c.local.tm_mday;
  EXPECT_TRUE(game::IsCalendarDay(LocalDay()));  // this machine's clock
}

}  // namespace
}  // namespace app
