#pragma once

#include "engine/content/component_registry.h"

namespace game {

// The game controller, the game data, saved progress and a level's parameters, with their limits.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
