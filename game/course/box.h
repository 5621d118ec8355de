#pragma once
// The goal box's body, holding its squash tweens.

#include "game/core/base_behaviour.h"

namespace game {

// Holds the goal box's squash tweens so that they die with the box's body.
class Box : public BaseBehaviour {};

}  // namespace game
