#pragma once
// Number formatting for the interface.

#include <cstdint>
#include <string>

namespace game {

class FloatExtensions {
 public:
  // n in decimal with its digits grouped by three from the right ("-1,234,567"). Beyond ±2,099,999,999 the
  // plain decimal text. commaPos has no effect: groups are always three digits.
  static std::string FormatMoney(std::int32_t n, std::int32_t commaPos = 3);
};

}  // namespace game
