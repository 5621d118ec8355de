#include "game/core/game_platform.h"

namespace game {
namespace {
GamePlatform& Installed() {
  static GamePlatform platform;
  return platform;
}
}  // namespace

GamePlatform& GamePlatform::Current() {
  GamePlatform& platform = Installed();
  if (!platform.store) platform.store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::OpenInMemory());
  return platform;
}

void GamePlatform::Install(GamePlatform platform) { Installed() = std::move(platform); }

}  // namespace game
