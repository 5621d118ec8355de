#pragma once
// The runner game's effect templates.

#include <memory>
#include <vector>

#include "engine/content/template.h"
#include "game/core/scene_singleton.h"

namespace game {

// Effect templates given in scene content. Nothing spawns them yet; they are kept for content that will.
class EffectManager : public SceneSingleton<EffectManager> {
 public:
  std::vector<std::shared_ptr<const engine::Template>> playerEmojis;
  std::shared_ptr<const engine::Template> pickUpBagEffect;
  std::shared_ptr<const engine::Template> groundBagEffect;
  std::shared_ptr<const engine::Template> giveBagChamberlainEffect;
  std::shared_ptr<const engine::Template> lossBagEffect;
};

}  // namespace game
