/*
 * Switches looping off, as a looping effect never stops by itself, and requests the stop callback
 * that destroys the whole object.
 */
#include "game/course/particle_auto_destroyed.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/world.h"

namespace game {

void ParticleAutoDestroyed::Start() {
  if (auto* particles = object().GetComponent<engine::ParticleSystem>()) {
    particles->looping = false;
    particles->stopAction = engine::ParticleStopAction::Callback;
  }
}

void ParticleAutoDestroyed::OnParticleSystemStopped() { world().Destroy(object()); }

}  // namespace game
