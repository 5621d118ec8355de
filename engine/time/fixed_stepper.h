#pragma once

namespace engine {

// Seconds of game time between two physics steps (FixedUpdate); what moves per step is tuned to it. The double
// is for sums over many steps, which must not gather the float's rounding.
inline constexpr double kFixedStepSeconds = 0.02;
inline constexpr float kFixedStep = static_cast<float>(kFixedStepSeconds);

// Accumulates frame deltas and pays them out as whole fixed steps; the remainder carries to the next frame.
class FixedStepper {
 public:
  explicit FixedStepper(float step = kFixedStep) : step_(step) {}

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
