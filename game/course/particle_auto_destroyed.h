#pragma once
// Destroys an effect object when its particles end.

#include "engine/scene/component.h"

namespace game {

// Makes a one-shot particle effect destroy its object once its particles have ended.
class ParticleAutoDestroyed : public engine::Component {
 protected:
  void Start() override;
  void OnParticleSystemStopped() override;
};

}  // namespace game
