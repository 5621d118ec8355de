#pragma once
// Haptic feedback: a vibration pulse through the platform.

namespace game {

// The bridge to the vibration plug-in ("com.tbw.vibrate.VibratorTool" on Android, a rumble elsewhere).
class Vibrator {
 public:
  // Intensity × 10, truncated toward zero, reaches the plug-in as its strength (0.5 gives 5).
  static void SetVibrator(float Intensity);
};

}  // namespace game
