#pragma once

#include <vector>

#include "engine/physics/rigid_body.h"
#include "game/core/base_behaviour.h"

namespace game {

// The component of every ball object (tag "Player"). Balls are pooled, never destroyed during a level; ReSet
// readies a ball for its next life.
class Ball : public BaseBehaviour {
 public:
  int Id = 0;                   // identity slot; nothing assigns it
  std::vector<int> DoorIdList;  // doors this ball has passed or was cloned by
  bool IsSub = false;           // taken by a reducing door
  bool IsPortaling = false;     // inside a portal transfer
  bool IsEnterBox = false;      // counted by the goal box
  bool IsExitBox = false;       // has passed its exit tube, or was born from a door

  engine::RigidBody* GetRigidbody() const { return rigidBody_.get(); }
  // A trail that follows the ball, from "Characters/Trail".
  void AddTrail();
  // Destroys every child of the ball (its trails) at the end of the frame.
  void DestroyTrail();
  // Flags cleared, door list emptied, rigid body kinematic, trails removed; place, speed and activity untouched.
  void ReSet();

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::RigidBody> rigidBody_;
};

}  // namespace game
