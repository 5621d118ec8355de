/*
 * Combines the wall clock and the steady clock into one 64-bit seed and scrambles its bits.
 */
#include "app/common/clock_seed.h"

#include <chrono>

namespace app {

std::uint64_t ClockSeed() {
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // splitmix64's finaliser: nearby clock readings give unrelated seeds.
  std::uint64_t z = wall ^ (steady << 1);
  // The shift brings high bits down before the product, since multiplying only carries upwards;
  // unsigned overflow simply wraps.
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace app
