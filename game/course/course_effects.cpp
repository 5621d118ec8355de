/*
 * Creates one-shot particle effects for the course. Both public functions pass through Spawn,
 * which needs the resource manager for the template and the game for the world and the list of
 * live effects; if either is absent, or the template is, nothing is created and null comes back.
 */
#include "game/course/course_effects.h"

#include "engine/content/template.h"
#include "engine/particles/particle_system.h"
#include "game/core/res_manager.h"
#include "game/course/particle_auto_destroyed.h"
#include "game/game/game.h"

namespace game {
namespace {

// "Effects/BallBoom" gives "BallBoom"; a path without a slash comes back whole.
std::string LastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::SceneObject* Spawn(const std::string& path, engine::SceneObject* parent, const glm::vec3& position) {
  ResManager* res = ResManager::Instance();
  Game* game = Game::Instance();
  auto effect = res ? res->LoadAsset<engine::Template>(path, LastComponent(path)) : nullptr;
  if (!effect || !game) return nullptr;
  engine::SceneObject& instance = engine::Instantiate(*effect, game->world());
  // The position is read in the parent's space when there is one and in world space otherwise, so
  // the parent has to be set before the local position.
  if (parent) {
    instance.SetParent(parent, true);
    instance.transform().SetLocalPosition(position);
  } else {
    instance.transform().SetPosition(position);
  }
  game->effects.emplace_back(&instance);
  if (auto* particles = instance.GetComponent<engine::ParticleSystem>()) {
    particles->Stop();
    particles->Play();
  }
  instance.AddComponent<ParticleAutoDestroyed>();
  return &instance;
}

}  // namespace

engine::SceneObject* SpawnEffect(const std::string& path, const glm::vec3& worldPosition) {
  return Spawn(path, nullptr, worldPosition);
}

engine::SceneObject* SpawnEffectUnder(const std::string& path, engine::SceneObject& parent,
                                      const glm::vec3& localPosition) {
  return Spawn(path, &parent, localPosition);
}

}  // namespace game
