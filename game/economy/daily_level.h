#pragma once
// The daily level: one designed level per calendar day, the same for every player on that day, and the record of
// days it was won ("DAILYWON_<day>" for each day won; "DAILYWON": the last day won; "DAILYSTREAK": the days won in
// a row up to it). Days are counted from 1970-01-01 in the player's local calendar, up to 9999-12-31; the app reads
// the clock, the game never does, and a clock outside that calendar gives kNoDay.

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

constexpr int kNoDay = -1;
constexpr int kLastDay = 2932896;  // 9999-12-31
constexpr bool IsCalendarDay(int day) { return day >= 0 && day <= kLastDay; }
// The day of a date of the proleptic Gregorian calendar, or kNoDay outside 1970-01-01 to 9999-12-31 (or for a
// month or day that does not exist).
int CalendarDay(long long year, int month, int day);

// Today's level among `levels` (the designed levels, in their order): each level comes once in every run of
// levels.size() days, in an order drawn from the run's number, and two days in a row never share a level.
// 0 when there are no levels or no day.
int DailyLevelId(int day, const std::vector<int>& levels);

// Whether the daily level of `day` has been won on that day.
bool DailyWonOn(const engine::KeyValueStore* store, int day);
// The days won in a row, ending today or yesterday (a streak not yet broken); 0 otherwise.
int DailyStreak(const engine::KeyValueStore* store, int day);
// Records a win of `day`'s level; true when it is the first win ever of that date, which pays the bonus (a clock set
// back to a date already won pays nothing again).
bool RecordDailyWin(engine::KeyValueStore* store, int day);

// The day as "2027-01-03"; "no date" for kNoDay.
std::string DayText(int day);

}  // namespace game
