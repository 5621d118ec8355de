#pragma once
// The rescue countdown made visible from the moment it arms.

#include <unordered_set>
#include <vector>

#include "engine/scene/ref.h"
#include "game/core/base_behaviour.h"

namespace engine {
class SphereImpostor;
}

namespace game {

class PooledBall;

// On the level's interface: while the controller's countdown is armed for balls at rest on the course, those balls
// pulse, a line says "Draw to free them" and a check button ends the wait at once (what the countdown's end does:
// the board moves on, or the level settles). Drawing or a ball counted calls the countdown off and hides it all.
class RescuePrompt : public BaseBehaviour {
 public:
  engine::Ref<engine::SceneObject> prompt;  // "RescuePrompt": the line and the button
  engine::Ref<engine::SceneObject> skip;    // "SkipWait": the check button

  bool shown() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Pulse(float time);
  void StopPulse();

  void Gather();

  struct Pulsing {
    engine::Ref<PooledBall> ball;
    engine::Ref<engine::SphereImpostor> sphere;
  };
  // The balls on the course and their spheres, all of the ball template's radius before; gathered again only when
  // the controller's list of balls changes, not looked up ball by ball every frame.
  std::vector<Pulsing> pulsing_;
  std::size_t gatheredFrom_ = 0;  // the length of the controller's list when gathered
  std::unordered_set<const engine::SphereImpostor*> known_;
  float restingRadius_ = 0.0f;
};

}  // namespace game
