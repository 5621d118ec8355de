#include "engine/time/frame_loop.h"

#include "engine/time/clock.h"
#include "engine/time/fixed_stepper.h"

namespace engine {

void RunFrame(FramePhases& phases, Time& time, FixedStepper& stepper, float delta) {
  ++time.frameCount;
  time.deltaTime = delta;
  time.time += delta;

  // 1. Finger notifications for this frame.
  phases.PollInput();
  // 2. Components that have not started yet start before any of their steps or updates.
  phases.StartPending();
  // 3. As many fixed physics steps as game time owes.
  const int steps = stepper.Advance(delta);
  for (int i = 0; i < steps; ++i) phases.PhysicsStep(stepper.step());
  // 4. Frame updates.
  phases.Update();
  // 5. Routines whose wait is over, then tweens, both on game time.
  phases.ResumeDueRoutines();
  phases.AdvanceTweens(delta);
  // 6. After-frame updates.
  phases.LateUpdate();
  // 7. Render, routines waiting for the end of the frame, and last the destroys deferred to it.
  phases.Render();
  phases.ResumeEndOfFrameRoutines();
  phases.FlushDestroys();
}

}  // namespace engine
