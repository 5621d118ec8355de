#pragma once
// The game's one seedable source of randomness. The same seed gives the same sequence on every
// machine and standard library, so that a recorded seed replays a level exactly.
//
//   Random(seed) / Seed(seed)
//   Range(minInclusive, maxExclusive)   int; min when max <= min
//   Range(minInclusive, maxInclusive)   float, both ends reachable; min when max <= min
//   Value()                             float in [0, 1], both ends reachable
//
// Generator: xoshiro256** with its state filled by splitmix64, both written out here rather than
// taken from <random>, whose distributions differ between standard libraries.

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0);
  void Seed(uint64_t seed);

  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();

 private:
  uint64_t NextBits();

  std::array<uint64_t, 4> state_;
};

// The mappings from raw bits, kept apart so that their edges can be checked without hunting for
// a seed that produces them.
namespace detail {

// bits % span when that is unbiased; nullopt for the few lowest values, which would favour small results.
std::optional<uint64_t> ReduceUnbiased(uint64_t bits, uint64_t span);
// Evenly spaced over [0, 1], 0 and 1 included, from the top 24 bits.
float UnitFromBits(uint64_t bits);
// minInclusive at 0, maxInclusive at 1, never outside the two in between.
float Interpolate(float minInclusive, float maxInclusive, float unit);

}  // namespace detail
}  // namespace engine
