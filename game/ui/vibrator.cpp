/*
 * Scales an intensity to a whole-number strength and pulses the current world's haptics, or does
 * nothing without a world or haptics.
 */
#include "game/ui/vibrator.h"

#include "engine/scene/world.h"
#include "game/core/game_platform.h"

namespace game {

void Vibrator::SetVibrator(float Intensity) {
  const auto strength = static_cast<long long>(Intensity * 10.0f);
  engine::World* world = engine::World::Current();
  if (!world) return;
  if (const auto& haptics = GamePlatform::Of(*world).haptics) haptics->Pulse(strength);
}

}  // namespace game
