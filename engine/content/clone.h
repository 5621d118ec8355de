#pragma once

#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Copies `original` and its whole subtree under `parent` (a root when null): names, tags, layers, active and
// enabled flags, transforms, and every registered field of every component, through the same field tables that
// load content. References into the copied subtree are rebound to the copies; references elsewhere are kept.
// Under a parent the copy keeps the original's local placement; as a root it takes its world position and
// rotation. A component whose type is not registered cannot be copied: it is left out, with a log line.
SceneObject& Clone(const ComponentRegistry& registry, SceneObject& original, SceneObject* parent = nullptr);

}  // namespace engine
