#pragma once

#include "engine/content/component_registry.h"

namespace game {

// The practice board's components: the direct stroke and the ball stream.
void RegisterSketchComponents(engine::ComponentRegistry& registry);

}  // namespace game
