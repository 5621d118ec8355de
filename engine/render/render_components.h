#pragma once

#include "engine/content/component_registry.h"

namespace engine {

// Declares the render components (MeshHolder, MeshRenderer, TextLabel, LineRenderer, TrailRenderer) to content.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
