#include "game/core/game_launch.h"

#include "game/core/event_manager.h"
#include "game/core/res_manager.h"
#include "game/drawing/line_3d_manager.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/save_manager.h"

namespace game {

void GameLaunch::Awake() {
  SceneSingleton::Awake();
  if (!IsTheInstance()) return;
  // Each service's creation runs as it is added, so every one finds those before it in place.
  object().AddComponent<ResManager>();
  object().AddComponent<SaveManager>();
  object().AddComponent<EventManager>();
  object().AddComponent<DataManager>();
  object().AddComponent<Line3dManager>();
  object().AddComponent<Game>();
}

void GameLaunch::Start() {
  world().time().targetFrameRate = 60;
  if (Game* game = Game::Instance()) game->EnterGameScene();
}

}  // namespace game
