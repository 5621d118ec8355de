#pragma once
// Today in the player's calendar, for the daily level: days since 1970-01-01 of the local date. The only place
// the apps read the date; the game is given it.

namespace app {

int LocalDay();

}  // namespace app
