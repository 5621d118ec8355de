#pragma once
// The names of the layers the game uses.

namespace game {

// Names of the physics layers the game uses.
struct LayerCfg {
  static constexpr const char* UI = "UI";
  static constexpr const char* GROUND = "Ground";
  static constexpr const char* DRAWBOARD = "DrawBoard";
  static constexpr const char* OBSTACLE = "Obstacle";
  static constexpr const char* BOARD = "Board";  // the drawing board's touch surfaces
  static constexpr const char* BOARD_BACK = "BoardBack";
};

}  // namespace game
