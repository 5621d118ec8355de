/*
 * Scales an amount in steps of a thousand and prints it: BlanceUints divides it into a larger
 * unit, ToString formats what is left, and GetUintStr gives the suffix separately. They share
 * number and uints, which must change together for the amount to keep its size.
 */
#include "game/ui/big_number.h"

#include "engine/platform/log.h"
#include "game/ui/float_extensions.h"

namespace game {
namespace {

// Negates in unsigned arithmetic because negating the lowest signed value directly would be
// undefined behaviour.
std::int32_t Abs32(std::int32_t value) {
  return static_cast<std::int32_t>(value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                             : static_cast<std::uint32_t>(value));
}

std::int32_t Times1000(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * 1000u);
}

}  // namespace

BigNumber::BigNumber(std::int32_t number, std::int32_t uints, std::int32_t maxNumber)
    : uintList{"", "K", "M", "B", "T"}, number(number), uints(uints), maxNumber(maxNumber) {}

void BigNumber::BlanceUints() {
  if (maxNumber <= 0) {
    engine::LogError("BigNumber: cannot balance units against a bound of " + std::to_string(maxNumber));
    return;
  }
  // With a bound of 1000000, 1234567 in unit 0 becomes 1234 in unit 1, and the remainder 567 is
  // lost.
  while (Abs32(number) >= maxNumber) {
    number /= 1000;
    ++uints;
  }
}

std::string BigNumber::GetUintStr() const {
  if (uints >= 1 && uints < static_cast<std::int32_t>(uintList.size()))
    return uintList[static_cast<std::size_t>(uints)];
  return "";
}

std::int32_t BigNumber::FixNumbser() {
  while (Abs32(number) < 0 && uints > 0) {
    number = Times1000(number);
    --uints;
  }
  return number;
}

std::string BigNumber::ToString() {
  if (uints == 0) return FloatExtensions::FormatMoney(number);
  const std::int32_t n = maxNumber == 1000 ? FixNumbser() : number;
  if (Abs32(n) < 1000) return "";
  return FloatExtensions::FormatMoney(n);
}

std::string BigNumber::HasDot(std::int32_t /*value*/) const { return ""; }

}  // namespace game
