#pragma once
// A magnet: it pulls the balls near it towards its centre.

#include "engine/scene/component.h"

namespace game {

// Pulls every ball within `radius` of its position towards it, hardest close in: `strength` units/s² at the
// centre, falling off evenly to nothing at the radius. Give it a solid core and balls cling to it; where the pull
// is weaker than gravity they fall past. It wears the lit accent while it holds a ball in its reach.
class Magnet : public engine::Component {
 public:
  float strength = 20.0f;
  float radius = 1.0f;

 protected:
  void FixedUpdate() override;

 private:
  bool lit_ = false;
};

}  // namespace game
