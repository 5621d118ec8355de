#pragma once

#include "engine/content/component_registry.h"

namespace game {

// Declares every game component that content can name, with its field table.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
