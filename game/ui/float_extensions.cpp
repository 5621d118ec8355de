/*
 * Groups digits by walking the decimal text from the right and building the result at its front.
 */
#include "game/ui/float_extensions.h"

namespace game {

std::string FloatExtensions::FormatMoney(std::int32_t n, std::int32_t /*commaPos*/) {
  const std::string s = std::to_string(n);
  if (n > 2099999999 || n < -2099999999) return s;
  std::string result;
  int counter = 3;
  for (std::size_t i = s.size(); i-- > 0;) {
    result.insert(result.begin(), s[i]);
    // No comma follows a leading minus: -123456 becomes -123,456, not -,123,456.
    if (counter == 1 && i > 0 && s[i - 1] != '-') {
      result.insert(result.begin(), ',');
      counter = 3;
    } else {
      --counter;
    }
  }
  return result;
}

}  // namespace game
