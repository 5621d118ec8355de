/*
 * Binds the public settings of ParticleSystem to the names content uses for them, through member
 * pointers. Nothing here checks a value's range; a running system corrects duration, rateOverTime
 * and maxParticles in Sanitize at its next step.
 */
#include "engine/particles/particle_components.h"

#include "engine/particles/particle_system.h"

namespace engine {

void RegisterParticleComponents(ComponentRegistry& registry) {
  // The names in braces follow the declaration order of their enum, so "Cone" stands third, as
  // EmitterShape::Cone does. A new or moved enumerator needs the same change in its list here.
  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::simulationSpace, {"Local", "World"})
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("stopAction", &ParticleSystem::stopAction, {"None", "Destroy", "Callback"})
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("shape", &ParticleSystem::shape, {"Point", "Sphere", "Cone", "Box"})
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
      .Field("collisionEnabled", &ParticleSystem::collisionEnabled)
      .Field("collisionRadius", &ParticleSystem::collisionRadius)
      .Field("killOnCollision", &ParticleSystem::killOnCollision)
      .Field("triggersEnabled", &ParticleSystem::triggersEnabled);
}

}  // namespace engine
