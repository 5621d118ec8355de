/*
 * Names finger event types for messages; a value outside the enum gives "?".
 */
#include "engine/input/finger.h"

namespace engine {

const char* FingerEventTypeName(FingerEventType type) {
  switch (type) {
    case FingerEventType::Down: return "down";
    case FingerEventType::Move: return "move";
    case FingerEventType::Up: return "up";
  }
  return "?";
}

}  // namespace engine
