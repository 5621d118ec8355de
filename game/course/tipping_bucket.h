#pragma once
// A bucket on a pin that tips over when it is full and rights itself when empty.

#include "game/course/bodies_inside.h"

namespace game {

// On a bucket turning about its own position (a kinematic rigid body, with solid walls and a trigger inside them
// among its children): once `capacity` balls are inside it turns to `tipAngle` degrees at `degreesPerSecond`,
// pouring them out, and once none are left it turns back upright. It counts fixed steps, so it tips at the same
// moment at every frame rate, and wears the lit accent while it is not upright.
class TippingBucket : public TriggerPart {
 public:
  TippingBucket() : TriggerPart(true) {}

  int capacity = 10;
  float tipAngle = -120.0f;  // degrees from upright, counter-clockwise as the camera sees it
  float degreesPerSecond = 180.0f;

  bool tipping() const { return tipping_; }
  float angle() const { return angle_; }  // degrees from upright now

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  float upright_ = 0.0f;
  float angle_ = 0.0f;
  bool tipping_ = false;
  bool valid_ = false;
  bool lit_ = false;
};

}  // namespace game
