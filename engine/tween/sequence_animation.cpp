/*
 * Lays out steps on a timeline and plays them as one animation. While building, each placement
 * records a start and end, and duration_ and lastStart_ say where the next Append or Join goes.
 * While playing, the base class calls PlayLoop, which moves the playhead from boundary to boundary
 * and seeks each step to its own local time. The done flags keep a finished step from playing
 * again until RewindContent clears them for the next loop.
 */
#include "engine/tween/sequence_animation.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"

namespace engine::tween_detail {

void SequenceAnimation::SetEase(Ease) { LogError("tween: a sequence has no ease of its own; ease its tweens"); }

void SequenceAnimation::Append(std::shared_ptr<Animation> animation) {
  if (CanPlace(animation.get())) Place(duration_, std::move(animation));
}

void SequenceAnimation::Join(std::shared_ptr<Animation> animation) {
  if (CanPlace(animation.get())) Place(lastStart_, std::move(animation));
}

void SequenceAnimation::Insert(double atSeconds, std::shared_ptr<Animation> animation) {
  if (CanPlace(animation.get())) Place(std::max(0.0, atSeconds), std::move(animation));
}

void SequenceAnimation::AppendInterval(double seconds) {
  if (!CanChange()) return;
  // The interval counts as the latest step: with 2 s placed, a Join after a 1 s interval starts at
  // 2, not 3.
  lastStart_ = duration_;
  duration_ += std::max(0.0, seconds);
}

void SequenceAnimation::AppendCallback(std::function<void()> callback) {
  if (!CanChange()) return;
  lastStart_ = duration_;
  // Takes no time, so a tween appended next shares this start and, coming later in steps_, plays
  // after the callback.
  steps_.push_back({duration_, duration_, nullptr, std::move(callback)});
}

bool SequenceAnimation::CanChange() const {
  if (TimingFixed()) {
    LogError("tween: a sequence cannot change once it has started or been placed in another sequence");
    return false;
  }
  return true;
}

bool SequenceAnimation::CanPlace(const Animation* animation) const {
  if (!CanChange()) return false;
  const char* refusal = nullptr;
  if (animation == nullptr || !animation->IsActive()) {
    refusal = "tween: only an active tween can be placed in a sequence";
  } else if (animation->IsNested()) {
    // A tween still in its delay passes these checks; SeekTo later sets its clock outright, so
    // delay time already spent is not carried over.
    refusal = "tween: that tween already belongs to a sequence";
  } else if (animation->IsPlaying()) {
    refusal = "tween: a tween that has started cannot be placed in a sequence";
  } else if (animation->IsEndless()) {
    refusal = "tween: an endless tween cannot be placed in a sequence";
  } else if (animation == this) {
    // Only itself can close a loop: anything that contains this sequence would make it nested, refused above.
    refusal = "tween: a sequence cannot be placed inside itself";
  }
  if (refusal == nullptr) return true;
  LogError(refusal);
  return false;
}

void SequenceAnimation::Place(double start, std::shared_ptr<Animation> animation) {
  animation->MarkNested();
  // The span is fixed from here on because a nested animation refuses timing changes. A 0.5 s
  // delay with two 1 s loops takes 2.5 s.
  const double end = start + animation->Span();
  steps_.push_back({start, end, std::move(animation), nullptr});
  // A short step joined or inserted early must not pull the end of the timeline back.
  duration_ = std::max(duration_, end);
  lastStart_ = start;
}

void SequenceAnimation::PlayLoop(double position) {
  // Stopping at every step boundary on the way makes steps end, callbacks run and steps start in timeline order,
  // however large the advance.
  for (;;) {
    // With steps at 0 to 1 and 1 to 2, a jump from 0 to 1.5 stops at 1 first, then at 1.5.
    const double segmentEnd = NextBoundary(position);
    playhead_ = segmentEnd;
    PlayStepsTo(segmentEnd);
    if (!Running() || segmentEnd >= position) return;
  }
}

double SequenceAnimation::NextBoundary(double limit) const {
  double next = limit;
  for (const Step& step : steps_) {
    if (step.done) continue;
    // Strictly past the playhead, so every stop makes progress and the loop in PlayLoop ends.
    if (step.start > playhead_ && step.start < next) next = step.start;
    if (step.end > playhead_ && step.end < next) next = step.end;
  }
  return next;
}

void SequenceAnimation::PlayStepsTo(double time) {
  for (Step& step : steps_) {
    if (step.done || !Reached(time, step.start)) continue;
    // Checked for each step, since game code run by the one before may have killed this sequence
    // or destroyed its target.
    if (!Alive()) return;
    // Marked before calling out, so that a kill with completion from inside does not run this step twice.
    step.done = Reached(time, step.end);
    if (step.animation) {
      // A finished step gets its exact length: for a step from 2 to 3, time 2.999995 is within
      // tolerance and seeks to 1.
      step.animation->SeekTo(step.done ? step.end - step.start : time - step.start);
    } else if (step.callback) {
      step.callback();
    }
  }
}

void SequenceAnimation::RewindContent() {
  playhead_ = 0.0;
  for (Step& step : steps_) {
    step.done = false;
    // Rewind does not revive a killed step, so it stays ended in later loops.
    if (step.animation) step.animation->Rewind();
  }
}

void SequenceAnimation::KillContent() {
  for (Step& step : steps_) {
    if (step.animation) step.animation->Kill();
  }
}

}  // namespace engine::tween_detail
