/*
 * Retires a ball through Game when a particle strikes it, and ignores strikes on other objects.
 * Particles that enter trigger volumes take a separate path through OnEnterCollider, an empty hook
 * for derived classes.
 */
#include "game/course/fire.h"

#include "engine/particles/particle_system.h"
#include "engine/platform/log.h"
#include "game/course/course_effects.h"
#include "game/game/game.h"

namespace game {

void Fire::OnParticleCollision(engine::SceneObject& other) {
  if (!IsBall(other)) return;
  engine::LogInfo("碰撞到球了。。。。。");
  if (Game* game = Game::Instance()) game->RetireBall(other);
}

void Fire::OnParticleTrigger() {
  auto* particles = object().GetComponent<engine::ParticleSystem>();
  if (!particles) return;
  std::vector<engine::Particle> entered;
  std::vector<engine::Particle> exited;
  particles->GetTriggerParticles(engine::ParticleTriggerEvent::Enter, entered);
  particles->GetTriggerParticles(engine::ParticleTriggerEvent::Exit, exited);
  if (!entered.empty()) OnEnterCollider(entered);
  // Both lists are written back after the hook, so that changes an override makes to the entered
  // particles reach the particle system.
  particles->SetTriggerParticles(engine::ParticleTriggerEvent::Enter, entered);
  particles->SetTriggerParticles(engine::ParticleTriggerEvent::Exit, exited);
}

void Fire::OnEnterCollider(std::vector<engine::Particle>& /*particles*/) {}

}  // namespace game
