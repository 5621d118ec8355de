#pragma once
// A level asset's parameters, on its root.

#include "game/core/base_behaviour.h"

namespace game {

// The parameters of one level asset, on its root.
class Level : public BaseBehaviour {
 public:
  int InitBallNumber = 50;        // balls released in the first sub-level
  int passBallNumber = 50;        // balls the goal box must count to pass
  int smallLvNumber = 1;          // sub-levels
  int Pencil_Draw_Max_Len = 10;   // ink of every sub-level, in world units of stroke length
  float downTimeInterval = 0.15f; // seconds between release batches
};

}  // namespace game
