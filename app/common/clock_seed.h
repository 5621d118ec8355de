#pragma once

#include <cstdint>

namespace app {

// A seed from the wall clock, different on every launch: the window's random source starts from it, so that the
// game's random choices differ between runs. Tests and the simulator give their own seed instead.
std::uint64_t ClockSeed();

}  // namespace app
