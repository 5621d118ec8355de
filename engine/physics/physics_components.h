#pragma once

#include "engine/content/component_registry.h"

namespace engine {

// Declares RigidBody, BoxCollider, SphereCollider and MeshCollider to content.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
