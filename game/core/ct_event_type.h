#pragma once
// The catalogue of game events.

#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// The catalogue of events, numbered from 0 in this order.
enum class CTEventType {
  SHOW_WINDOW,
  REMOVE_WINDOW,
  REMOVE_ALL_WINDOW,
  START_GAME,
  SETUP,
  CHANGE_GOLD,
  CHANGE_HUNGER,
  CHANGE_BODYFORCE,
  GAME_OVER,
  PLAYER_RANKING,
  PLAYER_NAME,
  ANIMATOR_IK,
  DRAW_PENCIL,
  OPEN_COUNT_DOWN,
  STOP_COUNT_DOWN,
  HINT_NUMBER,
  PRESS_SCREEN_MOVE,
  PRESS_OR_RELEASE_SCREEN,
  // The player's cues: a stroke that made nothing (why: 0 blocked from its first point on, 1 begun inside a wall,
  // 2 too short to be a bar; and the screen point where the finger lifted) or whose line was taken away (it
  // touched the goal box: no payload), and a movement refused for want of ink (no payload).
  STROKE_REFUSED,
  OUT_OF_INK,
  // The level can no longer be won: the most balls the goal box can still hold, and the pass mark. The balls go on
  // landing for a moment before the result.
  LOST_EARLY,
};

// The event's name as spelled above ("STOP_COUNT_DOWN").
const char* ToString(CTEventType type);

// One value of an event's payload; a payload is an ordered array of them, empty when the event carries no data.
// Text carries names (PLAYER_NAME).
using EventValue = std::variant<int, bool, glm::vec2, glm::vec3, std::string>;
using EventArgs = std::vector<EventValue>;

}  // namespace game
