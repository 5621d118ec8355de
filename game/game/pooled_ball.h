#pragma once
// What the controller's pool and sub-level advance know of a ball.

#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/ref.h"
#include "game/core/base_behaviour.h"

namespace game {

// The ball's state as the controller reads and resets it; `Ball` (game/course/ball.h) is the component every ball
// carries, and these are its fields.
class PooledBall : public BaseBehaviour {
 public:
  int Id = 0;                   // identity slot; nothing assigns it
  std::vector<int> DoorIdList;  // doors this ball has passed or was cloned by
  bool IsSub = false;           // taken by a reducing door
  bool IsPortaling = false;     // inside a portal transfer
  bool IsEnterBox = false;      // counted by the goal box
  bool IsExitBox = false;       // has passed its exit tube, or was born from a door

  engine::RigidBody* GetRigidbody() const { return rigidBody_.get(); }
  // A trail that follows the ball.
  virtual void AddTrail() = 0;
  // Readies the ball for its next life.
  virtual void ReSet() = 0;

 protected:
  engine::Ref<engine::RigidBody> rigidBody_;
};

}  // namespace game
