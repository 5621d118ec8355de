#pragma once
// Today in the player's calendar, for the daily level: days since 1970-01-01 of the local date. The only place
// the apps read the date; the game is given it.

#include <ctime>

namespace app {

// game::kNoDay when the clock cannot be read or shows a date outside 1970 to 9999.
int LocalDay();
// The same for a broken-down local time, whatever its fields hold.
int DayOf(const std::tm& local);

}  // namespace app
