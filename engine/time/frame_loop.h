#pragma once

namespace engine {

class FixedStepper;
struct Time;

// The phases of one frame. The world implements them; RunFrame calls them in the one order the game relies on.
class FramePhases {
 public:
  virtual ~FramePhases() = default;
  virtual void PollInput() = 0;
  virtual void StartPending() = 0;
  virtual void PhysicsStep(float step) = 0;  // physics-step handlers, world step, trigger and collision notifications
  virtual void Update() = 0;
  virtual void ResumeDueRoutines() = 0;
  virtual void AdvanceTweens(float delta) = 0;
  virtual void LateUpdate() = 0;
  virtual void Render() = 0;
  virtual void ResumeEndOfFrameRoutines() = 0;
  virtual void FlushDestroys() = 0;
};

// Advances game time by `delta` and runs one frame.
void RunFrame(FramePhases& phases, Time& time, FixedStepper& stepper, float delta);

}  // namespace engine
