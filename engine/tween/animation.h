#pragma once
// Internal: the timeline every tween and sequence shares (delay, loops, completion, target, kill).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween_detail {

// Boundaries allow this much slack (seconds), so float frame steps that add up to a duration on paper finish it
// instead of leaving a sliver for the next frame.
inline constexpr double kTimeTolerance = 1e-5;
inline bool Reached(double time, double mark) { return time >= mark - kTimeTolerance; }

// An animation's clock starts at 0 when it is created (in a sequence: when the sequence reaches its slot) and
// only moves forward: first the delay, then the loops. Clocks are doubles so that long runs of float frame
// steps add up without drift.
//
// Game code (setters, getters, callbacks) may kill anything, destroy targets or start new tweens while it runs,
// so after calling out the timeline re-checks Alive() or Running() and returns at once if this animation changed
// under it.
class Animation {
 public:
  virtual ~Animation() = default;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  virtual void SetEase(Ease ease) = 0;
  void SetDelay(double seconds);
  void SetLoops(int count, LoopType type);
  void SetOnComplete(std::function<void()> action) { onComplete_ = std::move(action); }
  void SetTarget(std::weak_ptr<const void> token);

  // Entry points from the runner and from handles: an exception from game code is logged and kills this
  // animation.
  void Advance(double seconds);
  void Complete();
  // Ends without completing; a sequence ends its steps with it.
  void Kill();

  // Used by the owning sequence: moves to `time` on this animation's clock (exceptions pass up to the sequence),
  // and puts it back before its delay for the sequence's next loop.
  void SeekTo(double time) { Play(time, false); }
  void Rewind();
  void MarkNested() { nested_ = true; }

  bool IsActive() const { return !ended_; }
  bool IsPlaying() const { return !ended_ && started_; }
  bool IsNested() const { return nested_; }
  bool IsEndless() const { return loops_ < 0; }
  // Delay plus every loop; meaningless for an endless animation.
  double Span() const { return delay_ + loops_ * LoopDuration(); }

 protected:
  Animation() = default;

  virtual double LoopDuration() const = 0;
  // Once, when the delay is over and before the first loop plays.
  virtual void Start() {}
  // Shows the state `position` seconds into the current loop; within a loop positions never go back.
  virtual void PlayLoop(double position) = 0;
  // Back to the start of a loop, for the next loop or the owning sequence's next loop.
  virtual void RewindContent() {}
  virtual void KillContent() {}
  virtual bool CanPlayBackward() const { return true; }

  bool Running() const { return !ended_ && !runComplete_; }
  // Delay, loops and a sequence's steps cannot change once this is true.
  bool TimingFixed() const { return started_ || nested_; }
  // Running and its target (if it has one) still exists; kills it quietly once the target is gone.
  bool Alive();
  bool PlaysBackward() const { return loopType_ == LoopType::Yoyo && loop_ % 2 == 1; }

 private:
  void Play(double time, bool finishAtLoopEnd);
  void FinishRun(bool final);

  double delay_ = 0.0;
  int loops_ = 1;  // negative: endless
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onComplete_;
  std::weak_ptr<const void> target_;
  bool hasTarget_ = false;  // an empty token looks like an expired one, so remember whether one was given

  double time_ = 0.0;
  std::int64_t loop_ = 0;     // the loop playing now; endless loops may run for a long time
  bool started_ = false;      // past the delay
  bool runComplete_ = false;  // played to its end; inside a sequence, until the sequence rewinds it
  bool ended_ = false;        // for good: finished, killed or lost its target
  bool completing_ = false;   // inside Complete; it always ends the animation, so this is never cleared
  bool nested_ = false;       // owned and driven by a sequence
};

}  // namespace engine::tween_detail
