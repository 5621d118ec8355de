/*
 * Turns a position within one loop into a value: position over duration gives progress, which is
 * flipped for a backward loop, eased, and used to blend from_ and to_ for the setter. A tween with
 * a getter needs Start before its first PlayLoop, because until then from_ merely repeats to_.
 */
#include "engine/tween/value_tween.h"

#include <algorithm>
#include <utility>

namespace engine::tween_detail {

template <typename T>
ValueTween<T>::ValueTween(std::function<void(T)> setter, T from, T to, double duration)
    : setter_(std::move(setter)), from_(from), to_(to), duration_(std::max(0.0, duration)) {}

template <typename T>
ValueTween<T>::ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, double duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), from_(to), to_(to), duration_(std::max(0.0, duration)) {}

template <typename T>
void ValueTween<T>::Start() {
  if (!getter_) return;
  from_ = getter_();
  getter_ = nullptr;
}

template <typename T>
void ValueTween<T>::PlayLoop(double position) {
  // A zero duration counts as the loop's end instead of dividing by zero. At position 0.5 of 2
  // seconds progress is 0.25, or 0.75 when playing backward.
  float progress = duration_ > 0.0 ? static_cast<float>(position / duration_) : 1.0f;
  if (PlaysBackward()) progress = 1.0f - progress;
  // This form lands exactly on from_ at 0 and on to_ at 1, which Evaluate guarantees at the ends.
  const float eased = Evaluate(ease_, progress);
  setter_(from_ * (1.0f - eased) + to_ * eased);
}

template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::vec4>;

}  // namespace engine::tween_detail
