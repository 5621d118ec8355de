/*
 * Keeps one process-wide list of reset functions. ResetAll runs them in order of registration and
 * leaves the list intact for the next run.
 */
#include "game/core/singleton_state.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void SingletonState::RegisterReset(void (*reset)()) {
  auto& resets = Resets();
  // Singletons register on each Instance() and Awake, so repeats are dropped here.
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void SingletonState::ResetAll() {
  for (auto* reset : Resets()) reset();
}

}  // namespace game
