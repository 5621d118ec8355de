#pragma once

#include "engine/physics/collision.h"
#include "engine/scene/component.h"

namespace game {

// A block on the track: a runner that runs into it falls dead.
class RaceObstacle : public engine::Component {
 public:
  static constexpr float kHalfWidth = 0.45f;  // across the track, world units

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
