#pragma once

namespace game {

// One entry of the AI's timing table: it steers ("presses") for press_time seconds, then runs straight
// ("releases") for unPress_time seconds; press and unPress scale the steering and the forward speed of the two
// phases.
struct AIOpt {
  float press_time = 0.0f;
  float unPress_time = 0.0f;
  int press = 0;
  int unPress = 0;

  AIOpt(float press_time, float unPress_time, int press, int unPress)
      : press_time(press_time), unPress_time(unPress_time), press(press), unPress(unPress) {}
};

}  // namespace game
