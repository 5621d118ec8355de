#pragma once

#include "game/game/pooled_ball.h"

namespace game {

// The component of every ball object (tag "Player"). Balls are pooled, never destroyed during a level; ReSet
// readies a ball for its next life.
// Its fields are PooledBall's, which the controller reads.
class Ball : public PooledBall {
 public:
  // A trail that follows the ball, from "Characters/Trail"; the ball and the trail then wear the chosen looks.
  void AddTrail() override;
  // The chosen skin on the ball and the chosen trail on its trails (game/economy/wardrobe.h).
  void Dress();
  // Destroys every child of the ball (its trails) at the end of the frame.
  void DestroyTrail();
  // Flags cleared, door list emptied, rigid body kinematic, trails removed; place, speed and activity untouched.
  void ReSet() override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
