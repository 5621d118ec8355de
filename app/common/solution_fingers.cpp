/*
 * Turns recorded strokes into finger events, one stroke at a time. Each Collect call either waits
 * until the game allows drawing on the stroke's sub-level, puts the finger down, or moves it on by
 * the time passed and lifts it at the end.
 */
#include "app/common/solution_fingers.h"

#include "engine/scene/world.h"
#include "game/game/game.h"

namespace app {

SolutionFingers::SolutionFingers(engine::World& world, std::vector<SolutionStroke> strokes, glm::vec2 screen,
                                 float pace)
    : world_(world), strokes_(std::move(strokes)), screen_(screen), pace_(pace) {}

glm::vec2 SolutionFingers::ToScreen(glm::vec2 point) const { return game::CourseToScreen(world_, point, screen_); }

// Walks the segments, using up the distance. On (0,0), (1,0), (1,2) a distance of 1.5 spends 1 on
// the first segment and lands at (1,0.5).
glm::vec2 SolutionFingers::PointAt(const SolutionStroke& stroke, float distance, bool& atEnd) const {
  for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
    const glm::vec2 a = stroke.points[i];
    const glm::vec2 b = stroke.points[i + 1];
    const float length = glm::distance(a, b);
    if (distance <= length) {
      atEnd = false;
      // Two equal points make a segment of length 0, which would divide by zero.
      return length > 0.0f ? a + (b - a) * (distance / length) : b;
    }
    distance -= length;
  }
  atEnd = true;
  return stroke.points.back();
}

void SolutionFingers::Collect(double gameTime, std::vector<engine::FingerEvent>& out) {
  const double delta = gameTime - lastTime_;
  // Updated before any return, so time spent waiting never counts as travel.
  lastTime_ = gameTime;
  if (next_ >= strokes_.size()) return;
  const SolutionStroke& stroke = strokes_[next_];
  if (!drawing_) {
    game::Game* game = game::Game::Instance();
    const bool ready = game && game->IsCanDrawLine && game->smallLevelId == stroke.sublevel;
    if (!ready) {
      // Forgets the sub-level, so the delay starts afresh when drawing is allowed again.
      readySublevel_ = -1;
      return;
    }
    if (readySublevel_ != stroke.sublevel) {
      readySublevel_ = stroke.sublevel;
      readySince_ = gameTime;
    }
    if (gameTime - readySince_ < stroke.delay) return;
    drawing_ = true;
    travelled_ = 0.0f;
    out.push_back({engine::FingerEventType::Down, 0, ToScreen(stroke.points.front())});
    return;
  }
  // At a pace of 3, a frame of 1/60 s moves the finger 0.05 units.
  travelled_ += pace_ * static_cast<float>(delta);
  bool atEnd = false;
  const glm::vec2 point = PointAt(stroke, travelled_, atEnd);
  out.push_back({engine::FingerEventType::Move, 0, ToScreen(point)});
  if (atEnd) {
    out.push_back({engine::FingerEventType::Up, 0, ToScreen(point)});
    drawing_ = false;
    readySince_ = gameTime;  // the next stroke of the same sub-level counts its delay from here
    ++next_;
  }
}

}  // namespace app
