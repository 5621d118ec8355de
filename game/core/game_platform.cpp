/*
 * Gives callers the world's platform and completes it on first access.
 */
#include "game/core/game_platform.h"

#include "engine/platform/dev_assert.h"
#include "engine/scene/world.h"

namespace game {

GamePlatform& GamePlatform::Of(engine::World& world) {
  INKFALL_ASSERT(world.services().Get<GamePlatform>(), "the game runs in a world without its platform (GamePlatform)");
  GamePlatform& platform = world.services().GetOrEmplace<GamePlatform>();
  // The store made here is kept in the platform, so later callers share the same progress.
  if (!platform.store) platform.store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::OpenInMemory());
  return platform;
}

}  // namespace game
