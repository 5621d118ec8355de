#pragma once

namespace engine {

// One frame at the reference rate of 60 per second: the simulator steps at it, the window takes its first frame
// as one, and tests play on it.
inline constexpr float kReferenceFrame = 1.0f / 60.0f;

// Game time. It advances only by the deltas the frame loop is given; nothing here reads the wall clock.
struct Time {
  double time = 0.0;         // seconds of game time since the world started
  float deltaTime = 0.0f;    // seconds the current frame advances game time by
  long long frameCount = 0;  // frames begun so far, the current one included
  int targetFrameRate = -1;  // frames per second the window loop aims for; -1: as fast as the display allows
};

}  // namespace engine
