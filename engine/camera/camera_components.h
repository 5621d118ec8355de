#pragma once

#include "engine/content/component_registry.h"

namespace engine {

// Declares Camera, VirtualCamera and CameraBlender to content.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
