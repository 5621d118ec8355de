#pragma once
// Random helpers: a shuffled list, a weighted pick.

#include <vector>

#include "engine/platform/random.h"

namespace game {

class Util {
 public:
  // A new list of the elements in random order: each element is inserted at a random place of the list built so
  // far, so the first element always ends up last.
  template <class T>
  static std::vector<T> ListRandom(const std::vector<T>& sources, engine::Random& random);

  // An index drawn in proportion to the weights; 0 for an empty array. Nothing in the game calls it.
  static int getRandomItemId(const std::vector<float>& array, engine::Random& random);
};

template <class T>
std::vector<T> Util::ListRandom(const std::vector<T>& sources, engine::Random& random) {
  std::vector<T> shuffled;
  shuffled.reserve(sources.size());
  for (const T& item : sources) {
    // Drawing below the current length (never at the end) is what leaves the first element last.
    const int at = shuffled.empty() ? 0 : random.Range(0, static_cast<int>(shuffled.size()));
    shuffled.insert(shuffled.begin() + at, item);
  }
  return shuffled;
}

}  // namespace game
