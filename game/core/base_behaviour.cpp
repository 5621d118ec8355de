/*
 * Stops a component's active tweens and drops all their handles.
 */
#include "game/core/base_behaviour.h"

namespace game {

void BaseBehaviour::cleanAllSequence() {
  for (engine::TweenHandle& handle : tweenList) {
    if (handle.IsActive()) handle.Kill(false);
  }
  tweenList.clear();
}

}  // namespace game
