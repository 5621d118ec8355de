#pragma once
// Easing curves: map a tween's linear progress to the progress its values show.

namespace engine {

// Penner's curves under their usual names. OutBack overshoots past 1 before settling (overshoot 1.70158);
// OutBounce lands three times. A tween without SetEase uses OutQuad, the common default of tween packages.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  OutCubic,
  OutBack,
  OutBounce,
};

// Eased progress for t in [0, 1]; t outside is clamped. 0 and 1 map to exactly 0 and 1 for every curve, so a
// finished tween lands on its end value without rounding error.
float Evaluate(Ease ease, float t);

}  // namespace engine
