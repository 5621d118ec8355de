#pragma once
// A fan: a zone of wind that pushes the balls in it.

#include <glm/vec2.hpp>

#include "game/course/bodies_inside.h"

namespace game {

// On the object of a trigger, the zone the wind blows through: every ball inside is pushed with `force` (an
// acceleration in units/s², like gravity, so light and heavy balls drift alike; bars are too heavy to notice).
// Children named "Blade…" turn about their own z, faster the stronger the wind, and the fan wears the lit accent
// while a ball is in its wind.
class Fan : public TriggerPart {
 public:
  Fan() : TriggerPart(true) {}

  glm::vec2 force{0.0f, 12.0f};  // at most 100 units/s² (ten times gravity)

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  bool valid_ = false;
  bool lit_ = false;
};

}  // namespace game
