#pragma once
// The names of the layers the game uses.

namespace game {

// Names of the physics layers the game uses.
struct LayerCfg {
  static constexpr const char* UI = "UI";
  static constexpr const char* GROUND = "Ground";
  static constexpr const char* DRAWBOARD = "DrawBoard";
  static constexpr const char* OBSTACLE = "Obstacle";
};

}  // namespace game
