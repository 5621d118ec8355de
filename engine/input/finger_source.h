#pragma once

#include <vector>

#include "engine/input/finger.h"

namespace engine {

// Where fingers come from: the window's mouse and touch screen, or a script. Polled once per frame.
class FingerSource {
 public:
  virtual ~FingerSource() = default;
  // Appends, in the order they happened, the events the fingers made since the last call. `gameTime` is the
  // world's game time in this frame's input phase.
  virtual void Collect(double gameTime, std::vector<FingerEvent>& out) = 0;
};

}  // namespace engine
