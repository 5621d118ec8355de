/*
 * Finds the world's platform service, creating it on first use.
 */
#include "game/core/game_platform.h"

#include "engine/scene/world.h"

namespace game {

GamePlatform& GamePlatform::Of(engine::World& world) {
  GamePlatform& platform = world.services().GetOrEmplace<GamePlatform>();
  // Also fills in an installed platform that came without a store.
  if (!platform.store) platform.store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::OpenInMemory());
  return platform;
}

}  // namespace game
