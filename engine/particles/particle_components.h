#pragma once

#include "engine/content/component_registry.h"

namespace engine {

// Declares ParticleSystem to content. Bursts and layer masks keep their defaults: content sets rates and shapes.
void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace engine
