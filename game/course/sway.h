#pragma once
// Swaying boards: a chain trailing a leader sideways.

#include <vector>

#include "game/core/base_behaviour.h"

namespace game {

// A chain of boards trailing a leader sideways, each further board with 2 % more lag; from the 51st on they stay.
class Sway : public BaseBehaviour {
 public:
  engine::Ref<engine::Transform> follow;
  std::vector<engine::Ref<engine::Transform>> boardList;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
