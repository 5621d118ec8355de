#include "app/common/local_day.h"

#include "game/economy/daily_level.h"

namespace app {

int DayOf(const std::tm& local) {
  // Wider than int: a clock set far ahead gives a year that tm_year + 1900 would overflow.
  return game::CalendarDay(static_cast<long long>(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday);
}

int LocalDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return game::kNoDay;
  return DayOf(local);
}

}  // namespace app
