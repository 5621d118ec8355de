#pragma once

#include "engine/content/component_registry.h"

namespace game {

// The race's components: runners, their steering, the track and the race itself.
void RegisterRunnerComponents(engine::ComponentRegistry& registry);

}  // namespace game
