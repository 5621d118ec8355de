#pragma once
// Tweens: values that move over game time through setters, and sequences of them.
//
// Easing (ease.h)
//   enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, OutBounce }
//   float Evaluate(Ease ease, float t)                           eased progress, exact at 0 and 1
//
// Runner (tween_runner.h): owns every animation of one world
//   TweenHandle To(setter, from, to, duration)                   float, glm::vec2, glm::vec3, glm::vec4 (colour)
//   TweenHandle To(getter, setter, to, duration)                 start value read when the tween starts
//   Sequence CreateSequence()                                    an empty timeline
//   void Advance(float seconds)                                  once per frame, game time
//   void KillAll()                                               ends everything, no completion actions
//   std::size_t ActiveCount() const                              animations not yet ended
//
// Handle settings (tween_handle.h): chain after To or CreateSequence
//   enum class LoopType { Restart, Yoyo }
//   TweenHandle& SetEase(Ease ease)                              default Ease::OutQuad
//   TweenHandle& SetDelay(float seconds)
//   TweenHandle& SetLoops(int count, LoopType type = Restart)    count < 0: endless; Yoyo for tweens only
//   TweenHandle& OnComplete(std::function<void()> action)
//   TweenHandle& SetTarget(std::weak_ptr<const void> token)      ends quietly once the token expires
//
// Handle control (tween_handle.h)
//   void Kill(bool complete = false)                             true: jump to the loop's end, complete, end
//   bool IsActive() const                                        not yet finished, killed or orphaned
//   bool IsPlaying() const                                       active and past its delay
//
// Sequence building (sequence.h): a Sequence is a TweenHandle
//   Sequence& Append(TweenHandle animation)                      after everything placed so far
//   Sequence& Join(TweenHandle animation)                        alongside the step added last
//   Sequence& Insert(float atSeconds, TweenHandle animation)     at a fixed time
//   Sequence& AppendInterval(float seconds)
//   Sequence& AppendCallback(std::function<void()> callback)

#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_runner.h"
