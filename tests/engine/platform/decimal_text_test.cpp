/*
 * Checks the text ShortestDecimal gives for floats in two ways. A fixed table pins the notation
 * for chosen values, among them negative zero, infinities and NaN, and a seeded sweep over float
 * bit patterns compares the text with what strtof and, where the library has it, to_chars make of
 * the same value.
 */
#include "engine/platform/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/platform/random.h"

namespace engine {
namespace {

TEST(ShortestDecimal, WritesTheShortestTextInPlainNotationUnlessTheExponentIsShorter) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {12.0f, "12"},
      {100.0f, "100"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1e20f, "1e+20"},
      {1234567.0f, "1234567"},
      {3e-7f, "3e-07"},
      {0.00125f, "0.00125"},
      {16777216.0f, "16777216"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
}

TEST(ShortestDecimal, ReadsBackAsTheSameFloatAndIsNoLongerThanTheStandardShortest) {
  Random random(13);
  for (int i = 0; i < 20000; ++i) {
    // Range excludes its upper bound, so a draw is at most 2^31 - 2. Doubling it and adding the
    // parity of i gives patterns from 0 to 2^32 - 3, which reach the sign bit and both values of
    // the lowest bit.
    const auto bits = static_cast<std::uint32_t>(random.Range(0, std::numeric_limits<int>::max())) * 2u + (i & 1u);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // NaN never equals itself, so the comparison after reading back would fail for it; the table
    // above covers the values that are not finite.
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestDecimal(value);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
#if defined(__cpp_lib_to_chars)
    char standard[64];
    const auto end = std::to_chars(standard, standard + sizeof standard, value).ptr;
    // Only the lengths are compared, so a different text of the same length passes.
    ASSERT_EQ(text.size(), static_cast<std::size_t>(end - standard))
        << text << " against " << std::string(standard, end);
#endif
  }
}

}  // namespace
}  // namespace engine
