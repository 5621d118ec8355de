/*
 * Registers the start-up object and two services under the names content uses, binding three
 * GameLaunch fields; the services are registered without fields.
 */
#include "game/core/core_components.h"

#include "game/core/event_manager.h"
#include "game/core/game_launch.h"
#include "game/core/res_manager.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameLaunch>("GameLaunch")
      .Field("TestOpen", &GameLaunch::TestOpen)
      .Field("levelId", &GameLaunch::levelId)
      .Field("ValidLevelIds", &GameLaunch::ValidLevelIds);
  registry.Register<ResManager>("ResManager");
  registry.Register<EventManager>("EventManager");
}

}  // namespace game
