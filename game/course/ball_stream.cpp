/*
 * Pours balls on a countdown and recycles them. NextBall prefers a fallen ball, then makes new
 * ones up to maxBalls, then takes the front of the list; Update places the ball and stops its old
 * motion.
 */
#include "game/course/ball_stream.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/course/ball.h"

namespace game {

void BallStream::Update() {
  // Destroyed balls go first, since NextBall dereferences every reference it visits.
  std::erase_if(balls_, [](const engine::Ref<engine::SceneObject>& b) { return !b; });
  untilNext_ -= world().time().deltaTime;
  if (untilNext_ > 0.0f || !ball) return;
  // Adding keeps the overshoot: from -0.05 with interval 0.25, the next ball is due in 0.20 s.
  untilNext_ += interval > 0.0f ? interval : 1.0f;
  engine::SceneObject* next = NextBall();
  if (!next) return;
  const glm::vec3 from = transform().position();
  next->transform().SetPosition(from + glm::vec3(world().random().Range(-spread, spread), 0.0f, 0.0f));
  if (auto* body = next->GetComponent<engine::RigidBody>()) {
    body->isKinematic = false;
    body->SetVelocity(glm::vec3(0.0f));
  }
}

engine::SceneObject* BallStream::NextBall() {
  for (const auto& held : balls_) {
    if (held->transform().position().y < floorY) return held.get();
  }
  if (static_cast<int>(balls_.size()) >= maxBalls && !balls_.empty()) {
    engine::Ref<engine::SceneObject> oldest = balls_.front();
    balls_.erase(balls_.begin());
    balls_.push_back(oldest);
    return oldest.get();
  }
  engine::SceneObject& made = engine::Instantiate(*ball, world());
  AddBallTrail(made);  // the player's looks on the practice board too
  balls_.emplace_back(&made);
  return &made;
}

}  // namespace game
