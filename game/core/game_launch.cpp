/*
 * Hands start-up to the StartUpWiring hooks: services first, in Awake, then the game scene, in
 * Start.
 */
#include "game/core/game_launch.h"

#include "engine/scene/world.h"
#include "game/core/start_up_wiring.h"

namespace game {

void GameLaunch::Awake() {
  SceneSingleton::Awake();
  // A duplicate, already being destroyed by the base Awake, must not add the services twice.
  if (!IsTheInstance()) return;
  const StartUpWiring* wiring = world().services().Get<StartUpWiring>();
  if (wiring && wiring->addServices) wiring->addServices(object());
}

void GameLaunch::Start() {
  world().time().targetFrameRate = 60;
  const StartUpWiring* wiring = world().services().Get<StartUpWiring>();
  if (wiring && wiring->enterGameScene) wiring->enterGameScene();
}

}  // namespace game
