#pragma once

#include <string>

namespace engine {

// The shortest decimal text that reads back as the same float, in plain notation unless the exponent form is
// shorter: 0.1f is "0.1" (not the 0.10000000149011612 of its widening to double), 100.0f is "100", 1e20f is
// "1e+20". Infinities and NaN are "inf", "-inf" and "nan".
std::string ShortestDecimal(float value);

}  // namespace engine
