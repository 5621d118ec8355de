#include "game/core/game_platform.h"

#include <gtest/gtest.h>

#include "engine/platform/dev_assert.h"
#include "engine/scene/world.h"

namespace game {
namespace {

// The session (or a test) gives every world its platform before the game runs in it; a service that finds none
// was started in the wrong world.
TEST(GamePlatformDeathTest, AWorldWithoutItsPlatformIsAMistake) {
  if constexpr (!engine::kDevAsserts) GTEST_SKIP() << "asserts are compiled out of this build";
  engine::World world;
  EXPECT_DEATH_IF_SUPPORTED(GamePlatform::Of(world), "a world without its platform");
  world.services().Emplace<GamePlatform>();
  EXPECT_NE(GamePlatform::Of(world).store, nullptr) << "a platform given without a store keeps progress in memory";
}

}  // namespace
}  // namespace game
