#pragma once
// The bodies touching a course part, kept from its enter and exit notifications.

#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
}

namespace game {

// Bodies with at least one collider in touch with a part (or inside its trigger), in the order they came: a bar is
// one body however many of its pieces touch. Only bodies under physics count, not kinematic ones (a ball held in
// a tube, a moving part); a ball taken out of play leaves at once, whether or not an exit follows.
class BodiesInside {
 public:
  void Enter(engine::Collider& other);
  void Exit(engine::Collider& other);

  // The bodies in touch now, dropping those that left play.
  const std::vector<engine::Ref<engine::RigidBody>>& Current();
  // How many of them are balls, and their mass together.
  int Balls();
  float Mass();

 private:
  struct Entry {
    engine::Ref<engine::RigidBody> body;
    int colliders = 0;
  };
  std::vector<Entry> entries_;
  std::vector<engine::Ref<engine::RigidBody>> current_;
};

// Whether a collider belongs to a ball (tag "Player").
bool IsBall(const engine::Collider& collider);

// The base of the parts that act on what is inside their trigger (a fan's wind, a bucket, a plate): it keeps
// those bodies, or only the balls among them, from the trigger's enter and exit notifications.
class TriggerPart : public engine::Component {
 protected:
  explicit TriggerPart(bool ballsOnly) : ballsOnly_(ballsOnly) {}
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BodiesInside inside_;

 private:
  bool ballsOnly_;
};

}  // namespace game
