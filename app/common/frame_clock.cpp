/*
 * Keeps the recent tick times and derives from them both the game's time step and the frame rate.
 */
#include "app/common/frame_clock.h"

#include <algorithm>

namespace app {

float FrameClock::Tick(double nowMilliseconds) {
  float delta = kFirstDelta;
  if (!ticks_.empty()) {
    // The measured time is stored uncapped for display: a 250 ms stall reads as 250 but advances
    // the game by 0.1 s. A clock that steps back counts as 0.
    frameMilliseconds_ = std::max(0.0, nowMilliseconds - ticks_.back());
    delta = std::min(static_cast<float>(frameMilliseconds_ / 1000.0), kMaxDelta);
  }
  ticks_.push_back(nowMilliseconds);
  while (ticks_.size() > 2 && nowMilliseconds - ticks_.front() > 1000.0) ticks_.pop_front();
  return delta;
}

double FrameClock::fps() const {
  if (ticks_.size() < 2) return 0.0;
  const double span = ticks_.back() - ticks_.front();
  // Counts intervals, not ticks: 61 ticks over 1000 ms are 60 fps.
  return span > 0.0 ? 1000.0 * static_cast<double>(ticks_.size() - 1) / span : 0.0;
}

}  // namespace app
