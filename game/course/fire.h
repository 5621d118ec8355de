#pragma once
// Fire: a particle hazard that takes out the balls it hits.

#include <vector>

#include "engine/particles/particle.h"
#include "engine/particles/particle_trigger_listener.h"
#include "engine/scene/component.h"

namespace game {

// A particle emitter whose particles take out the balls they hit.
class Fire : public engine::Component, public engine::ParticleTriggerListener {
 public:
  // Called with the particles that entered a trigger volume in the last step; nothing happens here by default.
  virtual void OnEnterCollider(std::vector<engine::Particle>& particles);

 protected:
  void OnParticleCollision(engine::SceneObject& other) override;
  void OnParticleTrigger() override;
};

}  // namespace game
