/*
 * Runs a delayed action as a routine on a host component.
 */
#include "game/core/behaviour_extensions.h"

namespace game {
namespace {

// Parameters are taken by value so that the suspended routine owns the action after Delay has
// returned.
engine::Routine DelayRoutine(float seconds, std::function<void()> onFinished) {
  co_await engine::WaitForSeconds(seconds);
  if (onFinished) onFinished();
}

}  // namespace

engine::RoutineHandle BehaviourExtensions::Delay(engine::Component& host, float seconds,
                                                 std::function<void()> onFinished) {
  return host.StartRoutine(DelayRoutine(seconds, std::move(onFinished)));
}

}  // namespace game
