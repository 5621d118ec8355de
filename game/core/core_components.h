#pragma once

#include "engine/content/component_registry.h"

namespace game {

// The start-up object and the core services, which content may place (the start-up object adds them otherwise).
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace game
