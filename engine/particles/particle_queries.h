#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;
class World;

// Answers "what lies under this particle": appends to `out` the objects whose colliders touch the circle of
// `radius` around `point` (world space) on the layers in `layerMask` (bit n: layer n).
using ParticleQuery = std::function<void(World& world, glm::vec3 point, float radius, std::uint32_t layerMask,
                                         std::vector<SceneObject*>& out)>;

// Particle systems know nothing of colliders, so whoever gives a world its physics also gives it these, as a
// service of the world (world.services().Emplace<ParticleQueries>(...)): one query for solid colliders
// (particle collisions) and one for trigger volumes (particle trigger crossings). A system whose world has
// no query sees nothing.
struct ParticleQueries {
  ParticleQuery contact;
  ParticleQuery trigger;
};

}  // namespace engine
