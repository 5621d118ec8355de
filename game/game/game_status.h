#pragma once

namespace game {

enum class GameStatus {
  NONE,          // the level is being torn down
  WAITIING,      // a sub-level is entered; its balls wait until the first line is drawn
  GAMING,        // the balls are being released and are rolling
  READY_SETTLE,  // play has ended; the balls freeze and the result follows after 1 s
  SETTLE,        // the result screen is shown
};

const char* ToString(GameStatus status);

}  // namespace game
