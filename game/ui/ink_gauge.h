#pragma once
// The ink gauge's number.

namespace game {

// The ink left as the gauge writes it, in whole percent of the budget: rounded to the nearest, except that the
// number never hides which side of a star's threshold the ink is on. Ink that still earns a star reads at least
// the threshold's number, ink that no longer does reads below it: "67" always means three stars and "66" two,
// "33" two and "32" one, and any ink left reads at least "1".
int InkGaugePercent(float ratio);

}  // namespace game
