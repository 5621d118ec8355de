/*
 * Gives each play status its enumerator's name as text; a value outside the enumeration falls past
 * the switch to "UNKNOWN".
 */
#include "game/game/game_status.h"

namespace game {

const char* ToString(GameStatus status) {
  switch (status) {
    case GameStatus::NONE: return "NONE";
    case GameStatus::WAITIING: return "WAITIING";
    case GameStatus::GAMING: return "GAMING";
    case GameStatus::READY_SETTLE: return "READY_SETTLE";
    case GameStatus::SETTLE: return "SETTLE";
  }
  return "UNKNOWN";
}

}  // namespace game
