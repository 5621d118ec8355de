#pragma once

#include "game/core/base_behaviour.h"

namespace game {

// One end of a portal pair: an entrance (type 0) with id N pulls a ball into its centre and drops it at the exit
// with id N + 1.
class Portal : public BaseBehaviour {
 public:
  int id = 0;
  int type = 0;  // 0: entrance; anything else: exit, which never reacts to balls

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
