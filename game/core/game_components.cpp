/*
 * Ties the component names that content uses to their C++ types, and names the fields of the
 * start-up component that content can set.
 */
#include "game/core/game_components.h"

#include "game/core/event_manager.h"
#include "game/core/game_launch.h"
#include "game/core/res_manager.h"
#include "game/game/data_manager.h"
#include "game/game/save_manager.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameLaunch>("GameLaunch")
      .Field("TestOpen", &GameLaunch::TestOpen)
      .Field("levelId", &GameLaunch::levelId)
      .Field("ValidLevelIds", &GameLaunch::ValidLevelIds);
  // These are registered without fields: content can name them but is given no values to set here.
  registry.Register<ResManager>("ResManager");
  registry.Register<SaveManager>("SaveManager");
  registry.Register<EventManager>("EventManager");
  registry.Register<DataManager>("DataManager");
}

}  // namespace game
