#pragma once

#include <memory>
#include <vector>

#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

// A steady stream of balls from its object's position, for boards without a level: one ball every `interval`
// seconds of game time, spread by up to `spread` along x. Balls that fall below `floorY` are reused.
class BallStream : public engine::Component {
 public:
  std::shared_ptr<const engine::Template> ball;  // the ball to pour
  float interval = 0.25f;
  float spread = 0.1f;
  float floorY = -6.0f;
  int maxBalls = 60;  // in play at once; the oldest is reused beyond that

 protected:
  void Update() override;

 private:
  engine::SceneObject* NextBall();

  float untilNext_ = 0.0f;
  std::vector<engine::Ref<engine::SceneObject>> balls_;
};

}  // namespace game
