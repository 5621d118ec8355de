/*
 * Gives the engine's registry four component types by name and describes the five Level fields a
 * level file may set, each with the range it must keep.
 */
#include "game/game/game_components.h"

#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "game/game/save_manager.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<SaveManager>("SaveManager");
  registry.Register<DataManager>("DataManager");
  registry.Register<Game>("Game");
  // Each Within bounds the Field just before it, so keep the pairs together; smallLvNumber, for
  // example, takes 1 to 20.
  registry.Register<Level>("Level")
      .Field("InitBallNumber", &Level::InitBallNumber)
      .Within(Level::kBallLimits.min, Level::kBallLimits.max)
      .Field("passBallNumber", &Level::passBallNumber)
      .Within(Level::kPassLimits.min, Level::kPassLimits.max)
      .Field("smallLvNumber", &Level::smallLvNumber)
      .Within(Level::kSubLevelLimits.min, Level::kSubLevelLimits.max)
      .Field("Pencil_Draw_Max_Len", &Level::Pencil_Draw_Max_Len)
      .Within(Level::kInkLimits.min, Level::kInkLimits.max)
      .Field("downTimeInterval", &Level::downTimeInterval)
      .Within(Level::kMinInterval, Level::kMaxInterval);
}

}  // namespace game
