#include "game/ui/vibrator.h"

#include "game/core/game_platform.h"

namespace game {

void Vibrator::SetVibrator(float Intensity) {
  const auto strength = static_cast<long long>(Intensity * 10.0f);
  if (const auto& haptics = GamePlatform::Current().haptics) haptics->Pulse(strength);
}

}  // namespace game
