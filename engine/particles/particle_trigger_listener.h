#pragma once

namespace engine {

// A component on a particle system's object that also derives from this hears when the system's particles
// cross trigger volumes (Component has no such handler of its own).
class ParticleTriggerListener {
 public:
  virtual ~ParticleTriggerListener() = default;
  // After a step in which particles entered or left trigger volumes; ParticleSystem::GetTriggerParticles
  // lists them until the next step.
  virtual void OnParticleTrigger() = 0;
};

}  // namespace engine
