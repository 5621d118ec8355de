/*
 * Turns linear progress into eased progress, one closed formula per curve. Evaluate settles both
 * ends before choosing a curve, so the formulas only see t strictly between 0 and 1.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

float OutBounce(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kScale * t * t;
  if (t < 2.0f / kSpan) {
    // Each arc is centred on its own low point and meets the next at 1: at t = 2/2.75 the offset
    // is 0.5/2.75, giving 0.25 + 0.75.
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Written so that NaN lands on 0 as well: a broken duration must not feed NaN into a setter.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float rest = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return (1.0f - std::cos(t * std::numbers::pi_v<float>)) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - rest * rest;
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * rest * rest;
    case Ease::OutCubic: return 1.0f - rest * rest * rest;
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      return 1.0f - (kOvershoot + 1.0f) * rest * rest * rest + kOvershoot * rest * rest;
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace engine
