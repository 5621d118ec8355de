#pragma once
// The player's runner, steered by the finger.

#include "game/runner/charactor.h"

namespace game {

// The player's runner: once it is dead, has won or has reached the end, play in progress settles.
class PlayerCharactor : public Charactor {
 protected:
  void Update() override;
};

}  // namespace game
