#include "game/economy/daily_level.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "engine/platform/key_value_store.h"

namespace game {
namespace {

constexpr const char* kWonKey = "DAILYWON";
constexpr const char* kStreakKey = "DAILYSTREAK";
constexpr engine::IntRange kDays{0, kLastDay};
constexpr engine::IntRange kStreaks{0, kLastDay + 1};  // one a day, at most every day of the calendar

std::string WonKey(int day) { return std::string(kWonKey) + "_" + std::to_string(day); }

// A fixed mix (splitmix64), so that the choice is the same on every machine and in every build.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::vector<std::size_t> Order(long long run, std::size_t count) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::uint64_t state = Mix(static_cast<std::uint64_t>(run));
  for (std::size_t i = count; i > 1; --i) {
    state = Mix(state);
    std::swap(order[i - 1], order[state % i]);
  }
  return order;
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int CalendarDay(long long year, int month, int day) {
  constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1]) return kNoDay;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return kNoDay;
  // Days from the civil date (Howard Hinnant's algorithm).
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = y / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int>(era * 146097 + doe - 719468);
}

int DailyLevelId(int day, const std::vector<int>& levels) {
  const auto count = static_cast<long long>(levels.size());
  if (count == 0 || !IsCalendarDay(day)) return 0;
  const long long run = FloorDiv(day, count);
  const auto place = static_cast<std::size_t>(day - run * count);
  // Two levels simply take turns (the swap below would change the run before's last day as well).
  if (count <= 2) return levels[place];
  std::vector<std::size_t> order = Order(run, levels.size());
  // A run that would open with the level the one before closed on swaps its first two.
  if (count > 1 && order.front() == Order(run - 1, levels.size()).back()) std::swap(order[0], order[1]);
  return levels[order[place]];
}

bool DailyWonOn(const engine::KeyValueStore* store, int day) {
  return store && IsCalendarDay(day) &&
         (store->GetInt(WonKey(day), 0) == 1 || store->GetInt(kWonKey, kNoDay, kDays) == day);
}

int DailyStreak(const engine::KeyValueStore* store, int day) {
  if (!store || !IsCalendarDay(day)) return 0;
  const int won = store->GetInt(kWonKey, kNoDay, kDays);
  return won != kNoDay && (won == day || won == day - 1) ? store->GetInt(kStreakKey, 0, kStreaks) : 0;
}

bool RecordDailyWin(engine::KeyValueStore* store, int day) {
  if (!store || !IsCalendarDay(day) || DailyWonOn(store, day)) return false;
  store->SetInt(WonKey(day), 1);
  // A date before the last one won (the clock set back) is paid once, and leaves the streak to the days after it.
  const int last = store->GetInt(kWonKey, kNoDay, kDays);
  if (day > last) {
    const int streak = DailyStreak(store, day);
    store->SetInt(kWonKey, day);
    store->SetInt(kStreakKey, std::min(streak + 1, kStreaks.max));
  }
  return true;
}

std::string DayText(int day) {
  if (!IsCalendarDay(day)) return "no date";
  // Civil from days (Howard Hinnant's algorithm).
  long long z = static_cast<long long>(day) + 719468;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  const auto two = [](long long n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(y) + "-" + two(m) + "-" + two(d);
}

}  // namespace game
