#pragma once
// Delay: an action run once after some seconds of game time.

#include <functional>

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace game {

class BehaviourExtensions {
 public:
  // Runs `onFinished` once after `seconds` of game time, on `host`: dropped without running when the host is
  // destroyed, its object deactivated, or the host stops the returned handle.
  static engine::RoutineHandle Delay(engine::Component& host, float seconds, std::function<void()> onFinished);
};

}  // namespace game
