#pragma once

#include "game/game/pooled_ball.h"

namespace engine {
class SceneObject;
}

namespace game {

// Any ball object, a level's or the practice board's stream's: a trail from "Characters/Trail" under it, and
// the chosen skin on it and the chosen trail on its trails (game/economy/wardrobe.h).
void AddBallTrail(engine::SceneObject& ball);
void DressBall(engine::SceneObject& ball);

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
