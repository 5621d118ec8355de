#pragma once
// How the controller and the game data reach the folders above game/, given by the boot folder.

#include <functional>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/game/pooled_ball.h"

namespace game {

// A service of the world, installed by the session. game/ sits below the course, the drawing and the interface,
// so the few things it asks of them go through these calls.
struct PlayWiring {
  std::function<PooledBall&(engine::SceneObject& ball)> addBall;      // a new ball object's component
  std::function<void(engine::SceneObject& tube)> showBallsToRelease;  // an exit tube shows remainBallNumber
  std::function<void(engine::World& world)> destroyAllLines;          // every line solid, at the frame's end
  std::function<void(engine::SceneObject& interface)> addInterface;   // MainUI on the interface layout
  std::function<void(float intensity)> vibrate;                       // the haptic bridge

  // The wiring of `world`; empty calls when none is installed.
  static const PlayWiring& Of(engine::World& world) {
    static const PlayWiring none{};
    const PlayWiring* wiring = world.services().Get<PlayWiring>();
    return wiring ? *wiring : none;
  }
};

}  // namespace game
