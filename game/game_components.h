#pragma once

#include "engine/content/component_registry.h"

namespace game {

// Declares every game component that content can name, with its field table. It sits above the game's
// folders because it names the components of all of them.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
