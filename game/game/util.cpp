/*
 * Picks an index by running totals: the first total that reaches the random draw wins. Weights 1
 * and 3 give totals 1 and 4, so a draw of 2.5 returns index 1.
 */
#include "game/game/util.h"

namespace game {

int Util::getRandomItemId(const std::vector<float>& array, engine::Random& random) {
  if (array.empty()) return 0;
  std::vector<float> sums(array.size(), 0.0f);
  std::vector<int> indices(array.size(), 0);
  float total = 0.0f;
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (array[i] == 0.0f) continue;
    total += array[i];
    sums[i] = total;
    indices[i] = static_cast<int>(i);
  }
  const float u = random.Range(0.0f, sums.back());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    if (sums[i] >= u) return indices[i];
  }
  return 0;
}

}  // namespace game
