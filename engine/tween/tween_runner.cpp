/*
 * Queues each new animation in incoming_, moves the queue into running_ when the next Advance
 * begins, steps the active ones that no sequence drives, then sweeps out the rest. The two lists
 * hold shared ownership, while callers receive weak handles. Game code called from the loop can
 * therefore create or end animations without disturbing the vector being walked.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/platform/log.h"
#include "engine/tween/animation.h"
#include "engine/tween/sequence_animation.h"
#include "engine/tween/value_tween.h"

namespace engine {

using tween_detail::Animation;
using tween_detail::SequenceAnimation;
using tween_detail::ValueTween;

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

template <typename T>
TweenHandle TweenRunner::Add(std::shared_ptr<T> animation) {
  // The weak handle is taken before the move, which leaves animation empty.
  std::weak_ptr<Animation> handle = animation;
  incoming_.push_back(std::move(animation));
  return TweenHandle(std::move(handle));
}

TweenHandle TweenRunner::To(std::function<void(float)> setter, float from, float to, float duration) {
  return Add(std::make_shared<ValueTween<float>>(std::move(setter), from, to, duration));
}

TweenHandle TweenRunner::To(std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to, float duration) {
  return Add(std::make_shared<ValueTween<glm::vec2>>(std::move(setter), from, to, duration));
}

TweenHandle TweenRunner::To(std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to, float duration) {
  return Add(std::make_shared<ValueTween<glm::vec3>>(std::move(setter), from, to, duration));
}

TweenHandle TweenRunner::To(std::function<void(glm::vec4)> setter, glm::vec4 from, glm::vec4 to, float duration) {
  return Add(std::make_shared<ValueTween<glm::vec4>>(std::move(setter), from, to, duration));
}

TweenHandle TweenRunner::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                            float duration) {
  return Add(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), to, duration));
}

TweenHandle TweenRunner::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 to,
                            float duration) {
  return Add(std::make_shared<ValueTween<glm::vec2>>(std::move(getter), std::move(setter), to, duration));
}

TweenHandle TweenRunner::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                            float duration) {
  return Add(std::make_shared<ValueTween<glm::vec3>>(std::move(getter), std::move(setter), to, duration));
}

TweenHandle TweenRunner::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 to,
                            float duration) {
  return Add(std::make_shared<ValueTween<glm::vec4>>(std::move(getter), std::move(setter), to, duration));
}

Sequence TweenRunner::CreateSequence() {
  // Add returns a plain TweenHandle, so its steps are repeated here to hand back a Sequence.
  auto sequence = std::make_shared<SequenceAnimation>();
  std::weak_ptr<Animation> handle = sequence;
  incoming_.push_back(std::move(sequence));
  return Sequence(std::move(handle));
}

void TweenRunner::Advance(float seconds) {
  if (advancing_) {
    LogError("tween: Advance called from inside an advance; ignored");
    return;
  }
  advancing_ = true;
  // Joining happens before the loop, so an animation created between frames moves in this call,
  // while one created by a setter or action below waits in incoming_ for the next.
  running_.insert(running_.end(), std::make_move_iterator(incoming_.begin()), std::make_move_iterator(incoming_.end()));
  incoming_.clear();
  // Negative and NaN seconds both fail the comparison and become 0, so time never runs backwards.
  const double step = seconds > 0.0f ? seconds : 0.0;
  // By index, and only up to the size at the start: see the invariant on running_.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animation& animation = *running_[i];
    // Tested at each entry's turn, because a callback from an earlier entry may just have killed
    // this one or placed it in a sequence. A nested animation is left to its sequence, or it would
    // move twice in one frame.
    if (animation.IsActive() && !animation.IsNested()) animation.Advance(step);
  }
  // Erasing releases only the runner's own reference to an animation.
  std::erase_if(running_, [](const auto& animation) { return !animation->IsActive() || animation->IsNested(); });
  advancing_ = false;
}

void TweenRunner::KillAll() {
  for (const auto& animation : running_) animation->Kill();
  // Queued animations are killed as well. During an advance they stay in incoming_, and the next
  // Advance moves them over, skips them and erases them.
  for (const auto& animation : incoming_) animation->Kill();
  // Mid-advance the loop still walks running_; the sweep at its end clears it.
  if (advancing_) return;
  running_.clear();
  incoming_.clear();
}

std::size_t TweenRunner::ActiveCount() const {
  // Both lists are counted, so an animation shows up from its creation, and an ended one drops out
  // before the sweep removes it. With one free tween and two more placed in a sequence the result
  // is 2: the free tween and the sequence.
  const auto counts = [](const auto& animation) { return animation->IsActive() && !animation->IsNested(); };
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), counts) +
                                  std::count_if(incoming_.begin(), incoming_.end(), counts));
}

}  // namespace engine
