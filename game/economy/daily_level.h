#pragma once
// The daily level: one designed level per calendar day, the same for every player on that day, and the record of
// days it was won ("DAILYWON": the last day won; "DAILYSTREAK": the days won in a row up to it). Days are counted
// from 1970-01-01 in the player's local calendar; the app reads the clock, the game never does.

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

// Today's level among `levels` (the designed levels, in their order): each level comes once in every run of
// levels.size() days, in an order drawn from the run's number, and two days in a row never share a level.
// 0 when there are no levels.
int DailyLevelId(int day, const std::vector<int>& levels);

// Whether the daily level of `day` has been won on that day.
bool DailyWonOn(const engine::KeyValueStore* store, int day);
// The days won in a row, ending today or yesterday (a streak not yet broken); 0 otherwise.
int DailyStreak(const engine::KeyValueStore* store, int day);
// Records a win of `day`'s level; true when it is that day's first, which pays the bonus.
bool RecordDailyWin(engine::KeyValueStore* store, int day);

// The day as "2027-01-03".
std::string DayText(int day);

}  // namespace game
