/*
 * Rounds the ink ratio, then corrects it at each star threshold.
 */
#include "game/ui/ink_gauge.h"

#include <algorithm>
#include <cmath>

#include "game/game/cfg.h"

namespace game {

int InkGaugePercent(float ratio) {
  // Written negated so that NaN also gives 0.
  if (!(ratio > 0.0f)) return 0;
  // The cap keeps the cast within int.
  int percent = static_cast<int>(std::nearbyint(std::min(ratio * 100.0f, 1e9f)));
  percent = std::max(percent, 1);
  for (const float threshold : {Cfg::ThreeStarInk, Cfg::TwoStarInk}) {
    const int edge = static_cast<int>(std::lround(threshold * 100.0f));
    percent = ratio >= threshold ? std::max(percent, edge) : std::min(percent, edge - 1);
  }
  return percent;
}

}  // namespace game
