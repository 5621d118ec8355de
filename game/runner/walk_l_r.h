#pragma once

namespace game {

enum class WalkDir { NONE = 0, LEFT = 1, RIGHT = 2 };

// One frame's sideways steering: the finger's horizontal movement in pixels (negative to the left) and how far
// the figure leans into the turn, in degrees.
struct Walk_L_R {
  WalkDir dir = WalkDir::NONE;
  float speed = 0.0f;
  float rotateY = 0.0f;
};

}  // namespace game
