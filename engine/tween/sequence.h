#pragma once
// Builds a timeline of tweens, intervals and callbacks that plays as one animation.

#include <functional>
#include <memory>

#include "engine/tween/tween_handle.h"

namespace engine {

// A handle to a sequence (TweenRunner::CreateSequence); it converts to a TweenHandle, so lists of handles can
// hold tweens and sequences alike. A tween placed in a sequence is driven by it from then on, not by the runner.
//
// Build the whole timeline before the sequence starts: steps added after that, or to a sequence that has been
// placed in another, are refused with an error. A tween (or sequence) can be placed only while it is active,
// has not started, loops a finite number of times and belongs to no other sequence.
// Its delay and loops count towards its slot on the timeline. Killing one step ends that step for good (it does
// not come back in later loops); the rest of the sequence keeps its timing.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // Starts after everything placed so far has ended.
  Sequence& Append(TweenHandle animation);
  // Starts alongside the step added last.
  Sequence& Join(TweenHandle animation);
  // Starts at `atSeconds` from the sequence's start, whatever is placed around it.
  Sequence& Insert(float atSeconds, TweenHandle animation);
  // Waits `seconds` after everything placed so far.
  Sequence& AppendInterval(float seconds);
  // Runs once per loop, when the timeline reaches the end of everything placed so far.
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class TweenRunner;
  explicit Sequence(std::weak_ptr<tween_detail::Animation> animation) : TweenHandle(std::move(animation)) {}
};

}  // namespace engine
