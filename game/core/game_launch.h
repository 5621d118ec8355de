#pragma once
// The start-up object: adds the services in order and starts the first level.

#include <vector>

#include "game/core/scene_singleton.h"

namespace game {

// The start-up component: creates the services in their fixed order and starts the game.
class GameLaunch : public SceneSingleton<GameLaunch> {
 public:
  bool TestOpen = false;  // when set, every level load uses levelId instead of the chosen level
  int levelId = 1;
  // The levels played, in progress order; also how many are played in order before the random draw. The scene's
  // start-up object names them (content/Scenes/Game.json); these ten are the default of one that does not.
  std::vector<int> ValidLevelIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
