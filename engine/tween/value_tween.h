#pragma once
// Internal: a tween that drives one value through a setter.

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/animation.h"

namespace engine::tween_detail {

// T is float, glm::vec2, glm::vec3 or glm::vec4 (instantiated in value_tween.cpp).
template <typename T>
class ValueTween final : public Animation {
 public:
  ValueTween(std::function<void(T)> setter, T from, T to, double duration);
  // Reads its start value from `getter` once its delay is over.
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, double duration);

  void SetEase(Ease ease) override { ease_ = ease; }

 private:
  double LoopDuration() const override { return duration_; }
  void Start() override;
  void PlayLoop(double position) override;

  std::function<T()> getter_;  // dropped after the one read: later loops and sequence loops reuse that value
  std::function<void(T)> setter_;
  T from_;
  T to_;
  double duration_;  // seconds, never negative
  Ease ease_ = Ease::OutQuad;
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<glm::vec4>;

}  // namespace engine::tween_detail
