#pragma once

namespace engine {

// Accumulates frame deltas and pays them out as whole fixed steps; the remainder carries to the next frame.
class FixedStepper {
 public:
  explicit FixedStepper(float step = 0.02f) : step_(step) {}

  // Steps owed after adding `delta` seconds. Capped so that a long stall does not freeze the game catching up.
  int Advance(float delta);

  float step() const { return step_; }
  void set_step(float step) { step_ = step; }
  double carried() const { return accumulated_; }

  static constexpr int kMaxStepsPerFrame = 8;

 private:
  float step_;
  double accumulated_ = 0.0;
};

}  // namespace engine
