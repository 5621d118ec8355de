#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;
class World;

// Answers "what lies under this particle": appends to `out` the objects whose colliders touch the circle of
// `radius` around `point` (world space) on the layers in `layerMask` (bit n: layer n). Particle systems know
// nothing of colliders, so the physics module installs the answers for its world: one query for solid
// colliders (particle collisions) and one for trigger volumes (particle trigger crossings). A system whose
// world has no query installed sees nothing.
using ParticleQuery = std::function<void(World& world, glm::vec3 point, float radius, std::uint32_t layerMask,
                                         std::vector<SceneObject*>& out)>;

// Installs the query for `world`; an empty one removes it. Whoever installs a query removes it before the
// world is destroyed: a query outliving its world would be called with that world's stale state.
void SetParticleContactQuery(World& world, ParticleQuery query);
void SetParticleTriggerQuery(World& world, ParticleQuery query);
// The installed query, or an empty one.
const ParticleQuery& ParticleContactQuery(const World& world);
const ParticleQuery& ParticleTriggerQuery(const World& world);

}  // namespace engine
