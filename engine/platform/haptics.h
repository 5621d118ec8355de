#pragma once

#include <vector>

namespace engine {

// Where vibration requests go. A pulse is fire-and-forget: it never fails its caller. The devices are the
// window's (engine/window/sdl_haptics.h).
class Haptics {
 public:
  virtual ~Haptics() = default;
  // `strength` on a 0–10 scale.
  virtual void Pulse(long long strength) = 0;
};

// Keeps the strengths it was asked for (tests).
class RecordingHaptics final : public Haptics {
 public:
  void Pulse(long long strength) override { pulses.push_back(strength); }
  std::vector<long long> pulses;
};

}  // namespace engine
