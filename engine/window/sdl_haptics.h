#pragma once
// Vibration through SDL: a gamepad's rumble on the desktop, a Java class of the app's package on Android.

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

}  // namespace engine
