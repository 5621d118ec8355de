#pragma once

#include "engine/content/component_registry.h"

namespace game {

// Stroke capture, the line solids and their manager, and the practice board's direct stroke.
void RegisterDrawingComponents(engine::ComponentRegistry& registry);

}  // namespace game
