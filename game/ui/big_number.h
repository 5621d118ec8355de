#pragma once
// A large amount with a unit suffix (K, M, B, T).

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// An amount counted in a unit: number × 1000^uints, with the units "", "K", "M", "B", "T". Arithmetic is that of
// 32-bit two's complement: the absolute value of the lowest number is itself, multiplication wraps.
class BigNumber {
 public:
  std::vector<std::string> uintList;
  std::int32_t number;
  std::int32_t uints;
  std::int32_t maxNumber = 1000;  // BlanceUints moves to the next unit at this bound

  BigNumber(std::int32_t number, std::int32_t uints, std::int32_t maxNumber);

  // While |number| reaches maxNumber, one unit up (number / 1000, truncated). A bound that is not positive
  // could never be left behind: it is refused with an error line and nothing changes.
  void BlanceUints();
  // The unit's name for indices 1 to 4; "" for any other index.
  std::string GetUintStr() const;
  // While |number| is below 0 (only the lowest number is) and there is a unit to go down, one unit down
  // (number × 1000, wrapping). Returns number.
  std::int32_t FixNumbser();
  // The amount in the current unit, grouped by thousands; "" when it is below 1000 in a unit above 0. The unit's
  // name is not part of it (GetUintStr).
  std::string ToString();
  std::string HasDot(std::int32_t value) const;
};

}  // namespace game
