#pragma once
// While a made level is tried from the editor: an EDIT button in the corner that takes the player back to the
// editor, and the strokes the player draws kept as course points with the time each began after its board allowed
// drawing, so that a win can become the level's solution.

#include <vector>

#include "engine/input/finger_subscription.h"
#include "engine/scene/component.h"
#include "game/game/level_solution.h"

namespace engine {
struct Finger;
}

namespace game {

class PlayTestBar : public engine::Component {
 public:
  static PlayTestBar& Attach(engine::World& world);
  static PlayTestBar* Of(engine::World& world);

  // The EDIT button was pressed, once.
  bool TakeEditRequest();
  // Every stroke drawn so far, as a solution.
  const std::vector<SolutionStroke>& strokes() const { return strokes_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Down(const engine::Finger& finger);
  void Moved(const engine::Finger& finger);
  void Up(const engine::Finger& finger);
  glm::vec2 CoursePoint(glm::vec2 screenPixels) const;

  bool editRequested_ = false;
  std::vector<SolutionStroke> strokes_;
  int drawingFinger_ = -1;
  int board_ = -1;             // the board whose drawing began at drawingSince_
  double drawingSince_ = 0.0;  // game time at which the board in play allowed drawing
  bool couldDraw_ = false;
  engine::FingerSubscription downs_;
  engine::FingerSubscription moves_;
  engine::FingerSubscription ups_;
};

}  // namespace game
