/*
 * Forwards each building call to the SequenceAnimation behind the handle and returns the handle
 * itself for chaining. When Live() yields nothing, the call is skipped and the chain carries on.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/tween/sequence_animation.h"

namespace engine {
namespace {

// A Sequence handle is only ever made around a SequenceAnimation (TweenRunner::CreateSequence).
tween_detail::SequenceAnimation* AsSequence(const std::shared_ptr<tween_detail::Animation>& animation) {
  return static_cast<tween_detail::SequenceAnimation*>(animation.get());
}

}  // namespace

Sequence& Sequence::Append(TweenHandle animation) {
  // The self pointer keeps the sequence alive during the call. A null argument is not filtered
  // here; CanPlace refuses and logs it.
  if (const auto self = Live()) AsSequence(self)->Append(animation.Live());
  return *this;
}

Sequence& Sequence::Join(TweenHandle animation) {
  if (const auto self = Live()) AsSequence(self)->Join(animation.Live());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle animation) {
  if (const auto self = Live()) AsSequence(self)->Insert(atSeconds, animation.Live());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (const auto self = Live()) AsSequence(self)->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (const auto self = Live()) AsSequence(self)->AppendCallback(std::move(callback));
  return *this;
}

}  // namespace engine
