#include "engine/platform/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// printf rounds correctly, so the first precision whose text reads back is the shortest. (Not every standard
// library has floating-point std::to_chars.)
template <int kMost, typename Format>
std::string FirstThatReadsBack(float value, Format format) {
  char text[64];
  for (int digits = 0; digits <= kMost; ++digits) {
    format(text, sizeof text, digits);
    if (std::strtof(text, nullptr) == value) return text;
  }
  return text;
}

}  // namespace

std::string ShortestDecimal(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const double wide = value;
  // Nine significant digits always suffice for a float; plain notation may need up to 45 decimals (denormals).
  const std::string exponent = FirstThatReadsBack<8>(
      value, [wide](char* text, std::size_t size, int digits) { std::snprintf(text, size, "%.*e", digits, wide); });
  const std::string plain = FirstThatReadsBack<45>(
      value, [wide](char* text, std::size_t size, int digits) { std::snprintf(text, size, "%.*f", digits, wide); });
  return plain.size() <= exponent.size() ? plain : exponent;
}

}  // namespace engine
