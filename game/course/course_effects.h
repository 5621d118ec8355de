#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/scene_object.h"

namespace game {

// Spawns a one-shot particle effect the way course elements do: the template instantiated at a world point (or
// under a parent at a local point), added to the controller's effects, its particle system stopped and played
// again, and ParticleAutoDestroyed attached so that it goes when its particles end. Null without the template.
engine::SceneObject* SpawnEffect(const std::string& path, const glm::vec3& worldPosition);
engine::SceneObject* SpawnEffectUnder(const std::string& path, engine::SceneObject& parent,
                                      const glm::vec3& localPosition);

// A ball's object counts as a ball when tagged "Player".
inline bool IsBall(const engine::SceneObject& object) { return object.CompareTag("Player"); }

}  // namespace game
