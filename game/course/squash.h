#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace game {

// The squash the tubes and the goal box give on each arrival: wait 0.01 s, tween the local scale to `squashed`
// in 0.05 s, wait 0.01 s, tween it to `rest` in 0.05 s, all linear. The sequence dies with `target`.
engine::Sequence Squash(engine::Transform& target, const glm::vec3& squashed, const glm::vec3& rest);

}  // namespace game
