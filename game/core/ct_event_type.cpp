/*
 * Maps each event type to its spelled name through one switch, returning string literals that live
 * for the whole program, so callers neither copy nor free them.
 */
#include "game/core/ct_event_type.h"

namespace game {

const char* ToString(CTEventType type) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // new event without a name here.
  switch (type) {
    case CTEventType::SHOW_WINDOW: return "SHOW_WINDOW";
    case CTEventType::REMOVE_WINDOW: return "REMOVE_WINDOW";
    case CTEventType::REMOVE_ALL_WINDOW: return "REMOVE_ALL_WINDOW";
    case CTEventType::START_GAME: return "START_GAME";
    case CTEventType::SETUP: return "SETUP";
    case CTEventType::CHANGE_GOLD: return "CHANGE_GOLD";
    case CTEventType::CHANGE_HUNGER: return "CHANGE_HUNGER";
    case CTEventType::CHANGE_BODYFORCE: return "CHANGE_BODYFORCE";
    case CTEventType::GAME_OVER: return "GAME_OVER";
    case CTEventType::PLAYER_RANKING: return "PLAYER_RANKING";
    case CTEventType::PLAYER_NAME: return "PLAYER_NAME";
    case CTEventType::ANIMATOR_IK: return "ANIMATOR_IK";
    case CTEventType::DRAW_PENCIL: return "DRAW_PENCIL";
    case CTEventType::OPEN_COUNT_DOWN: return "OPEN_COUNT_DOWN";
    case CTEventType::STOP_COUNT_DOWN: return "STOP_COUNT_DOWN";
    case CTEventType::HINT_NUMBER: return "HINT_NUMBER";
    case CTEventType::PRESS_SCREEN_MOVE: return "PRESS_SCREEN_MOVE";
    case CTEventType::PRESS_OR_RELEASE_SCREEN: return "PRESS_OR_RELEASE_SCREEN";
    case CTEventType::STROKE_REFUSED: return "STROKE_REFUSED";
    case CTEventType::OUT_OF_INK: return "OUT_OF_INK";
    case CTEventType::LOST_EARLY: return "LOST_EARLY";
  }
  // Reached by a number outside the enumeration, such as 21 cast to CTEventType, since LOST_EARLY
  // is 20.
  return "UNKNOWN";
}

}  // namespace game
