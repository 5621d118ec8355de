/*
 * Forwards each setting and control call to the animation behind a weak reference, always through
 * Live, which locks that reference and gives null once the animation is gone or has ended.
 * Settings return the handle either way, so a chain carries on harmlessly on a dead handle. The
 * shared pointer that Live returns is held for the whole call.
 */
#include "engine/tween/tween_handle.h"

#include <utility>

#include "engine/tween/animation.h"

namespace engine {

std::shared_ptr<tween_detail::Animation> TweenHandle::Live() const {
  std::shared_ptr<tween_detail::Animation> animation = animation_.lock();
  // The runner may still store an ended animation until its next sweep, so a successful lock alone
  // does not prove that it is live.
  if (animation && !animation->IsActive()) return nullptr;
  return animation;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (const auto animation = Live()) animation->SetEase(ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (const auto animation = Live()) animation->SetDelay(seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (const auto animation = Live()) animation->SetLoops(count, type);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (const auto animation = Live()) animation->SetOnComplete(std::move(action));
  return *this;
}

TweenHandle& TweenHandle::SetTarget(std::weak_ptr<const void> token) {
  if (const auto animation = Live()) animation->SetTarget(std::move(token));
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // Holding the animation keeps it alive even if its completion action makes the runner let go of it.
  const auto animation = Live();
  if (!animation) return;
  if (complete) {
    animation->Complete();
  } else {
    animation->Kill();
  }
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const auto animation = Live();
  return animation && animation->IsPlaying();
}

}  // namespace engine
