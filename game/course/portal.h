#pragma once

#include "game/game/portal_end.h"

namespace game {

// One end of a portal pair: an entrance (type 0) with id N pulls a ball into its centre and drops it at the exit
// with id N + 1.
class Portal : public PortalEnd {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
