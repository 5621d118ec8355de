#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"

namespace game {

// The squash the tubes, the goal box and the door labels give on each arrival: wait `pause`, tween the local
// scale to `squashed` in 0.05 s, wait `pause`, tween it to `rest` in 0.05 s, all linear. It dies with `target`.
engine::Sequence Squash(engine::Transform& target, const glm::vec3& squashed, const glm::vec3& rest,
                        float pause = 0.01f);

}  // namespace game
