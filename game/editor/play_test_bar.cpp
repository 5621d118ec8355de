/*
 * Records what the player draws during a play test as timed strokes, and raises a flag when the
 * corner button is pressed. Update notes the game time from which the current board accepts
 * drawing, and the finger callbacks set up in Awake measure each stroke's delay from it. One
 * finger at a time owns the last stroke in the list, from press to lift.
 */
#include "game/editor/play_test_bar.h"

#include <cmath>

#include "engine/input/finger_input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/core/game_platform.h"
#include "game/game/game.h"
#include "game/game/level_solution.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr int kSortingOrder = 450;  // above the level's interface, below the pause panel
constexpr float kMinStep = 0.02f;   // course units between two kept points of a stroke

}  // namespace

PlayTestBar& PlayTestBar::Attach(engine::World& world) {
  return ui_builder::OwnCanvas(world, "PlayTestCanvas", kSortingOrder).AddComponent<PlayTestBar>();
}

PlayTestBar* PlayTestBar::Of(engine::World& world) { return world.FindObjectOfType<PlayTestBar>(); }

// Reading clears the flag, so several presses between two calls count as one.
bool PlayTestBar::TakeEditRequest() { return std::exchange(editRequested_, false); }

void PlayTestBar::Awake() {
  using namespace ui_builder;
  engine::SceneObject& corner = Piece(object(), "PlayTestCorner", {1.0f, 1.0f}, {-120.0f, -235.0f}, {200.0f, 110.0f});
  Button(corner, "EDIT", "EDIT", {0.0f, 0.0f}, {200.0f, 110.0f}, [this] { editRequested_ = true; });
  // Without a finger input service the button is still made, but no strokes are recorded.
  if (engine::FingerInput* fingers = world().services().Get<engine::FingerInput>()) {
    downs_ = fingers->OnFingerDown([this](const engine::Finger& f) { Down(f); });
    moves_ = fingers->OnFingerUpdate([this](const engine::Finger& f) { Moved(f); });
    ups_ = fingers->OnFingerUp([this](const engine::Finger& f) { Up(f); });
  }
}

void PlayTestBar::Update() {
  const Game* game = world().FindObjectOfType<Game>();
  if (!game) return;
  // A solution's strokes are timed from the moment their board allows drawing, as the solution player times them.
  const bool canDraw = game->IsCanDrawLine;
  // The clock also restarts when the board changes while drawing stays allowed, with no closed
  // frame in between. couldDraw_ must be updated after this test, which needs the previous frame's
  // value.
  if (canDraw && (!couldDraw_ || game->smallLevelId != board_)) {
    board_ = game->smallLevelId;
    drawingSince_ = world().time().time;
  }
  couldDraw_ = canDraw;
}

glm::vec2 PlayTestBar::CoursePoint(glm::vec2 screenPixels) const {
  return ScreenToCourse(world(), screenPixels, GamePlatform::Of(world()).screenSize);
}

void PlayTestBar::Down(const engine::Finger& finger) {
  if (finger.startedOverGui || drawingFinger_ >= 0 || !couldDraw_) return;
  drawingFinger_ = finger.index;
  SolutionStroke stroke;
  stroke.sublevel = board_;
  // Kept to hundredths of a second: drawing allowed at 12.0 and a press at 13.237 give 1.24.
  stroke.delay = std::round((world().time().time - drawingSince_) * 100.0) / 100.0;
  stroke.points.push_back(CoursePoint(finger.screenPosition));
  strokes_.push_back(std::move(stroke));
}

void PlayTestBar::Moved(const engine::Finger& finger) {
  if (finger.index != drawingFinger_ || finger.down) return;
  const glm::vec2 at = CoursePoint(finger.screenPosition);
  std::vector<glm::vec2>& points = strokes_.back().points;
  // Measured from the last kept point, so slow movement adds up: of two steps of 0.015 along a
  // line, the first is dropped and the second, now 0.03 away, is kept.
  if (glm::distance(points.back(), at) >= kMinStep) points.push_back(at);
}

// The lift position is not added; the stroke ends at the last point Moved kept.
void PlayTestBar::Up(const engine::Finger& finger) {
  if (finger.index != drawingFinger_) return;
  drawingFinger_ = -1;
  // A tap draws nothing the solution player could repeat.
  if (strokes_.back().points.size() < 2) strokes_.pop_back();
}

}  // namespace game
