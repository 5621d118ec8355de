#include "engine/platform/random.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& counter) {
  uint64_t z = (counter += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr int kUnitBits = 24;  // a float's significand: every step of the grid is exact
constexpr uint64_t kUnitSteps = (uint64_t{1} << kUnitBits) - 1;

}  // namespace

namespace detail {

std::optional<uint64_t> ReduceUnbiased(uint64_t bits, uint64_t span) {
  // 2^64 mod span values would come up once more than the rest; they are the ones rejected.
  const uint64_t rejectedBelow = (0 - span) % span;
  if (bits < rejectedBelow) return std::nullopt;
  return bits % span;
}

float UnitFromBits(uint64_t bits) {
  return static_cast<float>(bits >> (64 - kUnitBits)) / static_cast<float>(kUnitSteps);
}

float Interpolate(float minInclusive, float maxInclusive, float unit) {
  // Weighted sum rather than min + (max - min) * unit: exact at both ends and free of the overflow
  // of max - min. Separate statements keep compilers from fusing them into a multiply-add on some
  // machines only, which would change results between them.
  const float fromMin = minInclusive * (1.0f - unit);
  const float fromMax = maxInclusive * unit;
  const float mixed = fromMin + fromMax;
  return std::clamp(mixed, minInclusive, maxInclusive);  // rounding may step an ulp past an end
}

}  // namespace detail

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  // splitmix64 never yields four zeros in a row, the one state xoshiro cannot leave.
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextBits() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t shifted = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= shifted;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
  for (;;) {  // rejects fewer than one draw in 2^32, so this almost never goes round twice
    if (const std::optional<uint64_t> offset = detail::ReduceUnbiased(NextBits(), span)) {
      return static_cast<int>(minInclusive + static_cast<int64_t>(*offset));
    }
  }
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Written so that a NaN bound also gives min.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  return detail::Interpolate(minInclusive, maxInclusive, Value());
}

float Random::Value() { return detail::UnitFromBits(NextBits()); }

}  // namespace engine
