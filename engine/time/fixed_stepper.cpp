#include "engine/time/fixed_stepper.h"

namespace engine {

int FixedStepper::Advance(float delta) {
  if (delta > 0.0f) accumulated_ += delta;
  // A tiny tolerance keeps 1/60 s frames from drifting into an extra step through rounding alone.
  const double tolerance = 1e-9;
  int steps = 0;
  while (accumulated_ + tolerance >= step_ && steps < kMaxStepsPerFrame) {
    accumulated_ -= step_;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame && accumulated_ >= step_) accumulated_ = 0.0;
  if (accumulated_ < 0.0) accumulated_ = 0.0;
  return steps;
}

}  // namespace engine
