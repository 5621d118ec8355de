#pragma once
// A lever or free gate: a part on a pin that what falls on it pushes round, between two stops.

#include "engine/scene/component.h"

namespace game {

// Pins its object's rigid body where it stands: it turns freely under the balls and bars that push it, between
// `minAngle` and `maxAngle` degrees from the angle it starts at (counter-clockwise as the camera sees it). A flap
// from 0 to 90 lets the stream through one way only; a lever from -30 to 30 is tipped by a dropped bar. It wears
// the lit accent while it is pushed more than a few degrees off its starting angle.
class Lever : public engine::Component {
 public:
  float minAngle = -45.0f;
  float maxAngle = 45.0f;

  // Degrees it is turned from where it started.
  float Turned() const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  float startAngle_ = 0.0f;
  bool pinned_ = false;
  bool lit_ = false;
};

}  // namespace game
