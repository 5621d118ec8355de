#pragma once
// A weak handle to a tween or sequence that a TweenRunner owns.

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/ease.h"

namespace engine {

namespace tween_detail {
class Animation;
}

// Restart jumps back to the start values for each loop. Yoyo plays every other loop backwards; only tweens can,
// a sequence refuses it and keeps restarting.
enum class LoopType { Restart, Yoyo };

// Copyable and cheap; it never keeps the animation alive. Once the animation has finished, been killed or lost
// its target, the handle is inactive and every call on it does nothing, as on a default-constructed handle.
// The settings return the handle so that they chain after TweenRunner::To.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Ease::OutQuad until set. Applies from the next advance, even mid-flight.
  TweenHandle& SetEase(Ease ease);
  // Seconds of game time to wait before the first loop starts (and before a getter-based tween reads its start
  // value). Timing is fixed once the animation has started or been placed in a sequence; later calls are refused
  // with an error.
  TweenHandle& SetDelay(float seconds);
  // count < 0 loops endlessly; 0 plays once, like 1. Fixed at the same moment as the delay.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Replaces the completion action. It runs once, when the last loop ends or on Kill(true); inside a sequence,
  // once each time the sequence plays this tween to its end.
  TweenHandle& OnComplete(std::function<void()> action);
  // Ties the animation to an object's lifetime token: once the token expires the animation ends quietly the next
  // time it would move, without touching its setter or running its completion action, and without an error.
  TweenHandle& SetTarget(std::weak_ptr<const void> token);

  // complete == false: stops where it is; the completion action does not run.
  // complete == true: jumps to the end of the current loop (for a sequence: plays every remaining step of the
  // loop in order, callbacks included), runs the completion action, then ends. Loops still to come are skipped.
  void Kill(bool complete = false);

  // True until the animation finishes, is killed or loses its target. A tween in a sequence stays active as long
  // as the sequence does.
  bool IsActive() const;
  // Active and past its delay, so its values are moving.
  bool IsPlaying() const;

 protected:
  explicit TweenHandle(std::weak_ptr<tween_detail::Animation> animation) : animation_(std::move(animation)) {}
  // Null when the handle is empty or the animation has ended.
  std::shared_ptr<tween_detail::Animation> Live() const;

 private:
  friend class TweenRunner;
  friend class Sequence;

  std::weak_ptr<tween_detail::Animation> animation_;
};

}  // namespace engine
