#pragma once
// The base of components that own tweens.

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace game {

// The base of components that run tweens: every tween a component starts goes into tweenList, so that all of
// them die with it.
class BaseBehaviour : public engine::Component {
 public:
  std::vector<engine::TweenHandle> tweenList;

  // Kills every tween of tweenList without completing it (each stops where it is; no completion action runs),
  // then empties the list.
  void cleanAllSequence();

  // A derived component with its own destruction step calls cleanAllSequence first.
  void OnDestroy() override { cleanAllSequence(); }
};

}  // namespace game
