#pragma once
// Vibration: a gamepad's rumble through SDL on the desktop, a Java class of the app's package on Android, the
// browser's navigator.vibrate on the web.

#include <memory>
#include <string>

#include "engine/platform/haptics.h"

namespace engine {

// The first connected haptic device (a gamepad's rumble), opened on the first pulse; no device, no effect.
class SdlRumble final : public Haptics {
 public:
  SdlRumble();
  ~SdlRumble() override;
  void Pulse(long long strength) override;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  bool searched_ = false;
};

// On Android: a new instance of a Java class for every pulse, then its method (activity, long strength).
// `javaClass` is written with slashes ("com/example/Vibrate"). Elsewhere it does nothing.
class AndroidJavaHaptics final : public Haptics {
 public:
  AndroidJavaHaptics(std::string javaClass, std::string method);
  void Pulse(long long strength) override;

 private:
  std::string javaClass_;
  std::string method_;
};

// In a browser: the page's navigator.vibrate, for 3 ms per step of strength (5 gives a 15 ms tick), where the
// browser has it and once the player has touched the page (browsers refuse it before). Elsewhere it does nothing.
class WebVibration final : public Haptics {
 public:
  static constexpr int kMillisecondsPerStrength = 3;
  void Pulse(long long strength) override;
};

}  // namespace engine
