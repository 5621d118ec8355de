#pragma once

#include <deque>

#include "engine/time/clock.h"

namespace app {

// Turns the window's clock into game time: each frame advances the game by the real time since the frame
// before, so that the game keeps pace at any frame rate. A stall (a drag of the window, a slow disk) counts as
// at most kMaxDelta, so the physics catches up in a few steps instead of all at once.
class FrameClock {
 public:
  static constexpr float kFirstDelta = engine::kReferenceFrame;
  static constexpr float kMaxDelta = 0.1f;

  // Called as a frame begins, with the window clock in milliseconds; returns the frame's game time in seconds.
  float Tick(double nowMilliseconds);

  // The real time of the frame before, in milliseconds (0 before the second tick).
  double frameMilliseconds() const { return frameMilliseconds_; }
  // Frames per second over the last second of ticks (0 before the second tick).
  double fps() const;

 private:
  std::deque<double> ticks_;  // the last second's frame starts, oldest first
  double frameMilliseconds_ = 0.0;
};

}  // namespace app
