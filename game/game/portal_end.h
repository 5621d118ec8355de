#pragma once
// What the controller's portal lookup knows of a portal.

#include "game/core/base_behaviour.h"

namespace game {

// A portal's identity; `Portal` (game/course/portal.h) is the component that moves the balls.
class PortalEnd : public BaseBehaviour {
 public:
  int id = 0;
  int type = 0;  // 0: entrance; anything else: exit, which never reacts to balls
};

}  // namespace game
