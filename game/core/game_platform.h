#pragma once

#include <memory>

#include "engine/platform/key_value_store.h"

namespace game {

// What the running game takes from the machine it runs on. The executable (or a test) installs it before the
// start-up object is created; services read it when they are created.
struct GamePlatform {
  // Where progress is kept. When nothing is installed the game keeps progress in memory for the run.
  std::shared_ptr<engine::KeyValueStore> store;

  static GamePlatform& Current();
  static void Install(GamePlatform platform);
};

}  // namespace game
