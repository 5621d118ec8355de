#pragma once
// Hints from the level's own solution, which the test suite proves wins: a button beside the pause button shows the
// current sub-level's first solution stroke as a dotted ghost line with a moving hand, and a second press the rest
// of that sub-level's strokes. The ghost lies where the solution's finger would draw on this screen, fades when the
// player begins a stroke, and is only drawn: it never becomes a bar. A hint costs the shop's hint price; the first
// one of the game is free, which the button says until it is used ("HINTS" in the store counts the hints taken).

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/key_value_store.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/game/level_solution.h"

namespace engine::ui {
class Text;
}

namespace game {

// The ghost of some solution strokes: dots along them in the course plane, placed every frame through the camera,
// and a hand that traces them. A falling ghost (the first level's guide) shows what every finished line does: the
// hand draws it, then it drops onto what lies below it on the course and rests there, over and over.
class HintGhost final : public engine::Component {
 public:
  static constexpr float kDotSpacing = 0.09f;  // world units between dots ...
  static constexpr int kMaxDots = 400;         // ... spread further apart on strokes longer than these can dot
  static constexpr float kHandSeconds = 1.6f;  // one trace of the strokes, then a short rest
  static constexpr float kFallSeconds = 0.6f;
  static constexpr float kRestSeconds = 1.4f;

  explicit HintGhost(std::vector<std::vector<glm::vec2>> strokes, bool falls = false)
      : strokes_(std::move(strokes)), falls_(falls) {}

  // How far the falling ghost drops before it rests: down to the nearest obstacle under any of its points, as the
  // bar would (0 until the course's colliders are there, or when nothing lies below).
  float drop() const { return drop_; }
  // How far above its course points the ghost is drawn now: 0 while drawn, down to -drop() as it falls.
  float lift() const { return lift_; }

  // The dots' course points, stroke by stroke (each stroke begins with its first point).
  const std::vector<glm::vec2>& dotPoints() const { return dotPoints_; }
  // Fades out and destroys itself.
  void Fade();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec2 HandPoint() const;
  float FindDrop() const;

  std::vector<std::vector<glm::vec2>> strokes_;
  std::vector<glm::vec2> dotPoints_;
  std::vector<engine::Ref<engine::SceneObject>> dots_;
  engine::Ref<engine::SceneObject> hand_;
  float handTime_ = 0.0f;
  bool fading_ = false;
  bool falls_ = false;
  float drop_ = 0.0f;
  float lift_ = 0.0f;
};

class Hints final : public engine::Component {
 public:
  static constexpr const char* kTakenKey = "HINTS";
  // A count outside it is damaged and reads as none taken; the count stops at its top rather than wrap to "free".
  static constexpr engine::IntRange kTakenRange{0, INT_MAX};

  // `toast` shows a short message on the HUD.
  explicit Hints(std::function<void(const std::string&)> toast) : toast_(std::move(toast)) {}

  // The hint button's press: the next hint of the current sub-level, paid for unless this run has shown it on
  // this board before (a retry or a restart shows it again for nothing).
  void Press();
  // The first level's guide: the solution's first stroke drawn by the ghost hand, falling onto the course and
  // resting there, under `parent`; false when the level has no solution to show.
  bool ShowFallingGuide(engine::SceneObject& parent);
  // The player began a stroke: the ghost gives way.
  void StrokeBegun();
  // A board with nothing to draw (the race) has no hint button.
  void TakeAway();
  HintGhost* ghost() const { return ghost_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Pay();
  void ShowTag();
  // How many of the current board's hints this run has paid for (0, 1 or 2), across retries.
  int& PaidHere();
  const std::vector<SolutionStroke>* Solution();

  std::function<void(const std::string&)> toast_;
  engine::ui::Text* tag_ = nullptr;
  engine::Ref<engine::SceneObject> button_;
  bool hiddenForResult_ = false;  // the result screen took the button away; it comes back with play
  engine::Ref<HintGhost> ghost_;
  std::vector<SolutionStroke> solution_;
  bool solutionRead_ = false;
  int sublevel_ = -1;     // the sub-level the hints below belong to
  int taggedBoard_ = -1;  // the sub-level the price tag was written for
  int shown_ = 0;         // on this screen: 0 none yet, 1 its first stroke, 2 all of its strokes
};

}  // namespace game
