#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/finger_source.h"
#include "game/game/level_solution.h"

namespace engine {
class World;
}

namespace app {

// The strokes of a level file's solution (game/game/level_solution.h).
using game::ReadSolution;
using game::SolutionStroke;

// Plays a solution as one finger: down on a stroke's first point, moving along it at a steady pace, up at its
// end; points go through the live main camera to the screen, as a player's finger would.
class SolutionFingers final : public engine::FingerSource {
 public:
  static constexpr float kPace = 3.0f;  // world units per second along the stroke

  // `pace`: world units per second; a straight stroke makes the same bar at any pace.
  SolutionFingers(engine::World& world, std::vector<SolutionStroke> strokes, glm::vec2 screen, float pace = kPace);
  void Collect(double gameTime, std::vector<engine::FingerEvent>& out) override;
  bool finished() const { return next_ >= strokes_.size() && !drawing_; }

 private:
  glm::vec2 ToScreen(glm::vec2 world) const;
  glm::vec2 PointAt(const SolutionStroke& stroke, float distance, bool& atEnd) const;

  engine::World& world_;
  std::vector<SolutionStroke> strokes_;
  glm::vec2 screen_;
  float pace_;
  std::size_t next_ = 0;
  bool drawing_ = false;
  float travelled_ = 0.0f;
  int readySublevel_ = -1;   // the sub-level whose drawing we saw allowed
  double readySince_ = 0.0;  // game time at which we saw it
  double lastTime_ = 0.0;
};

}  // namespace app
