/*
 * Builds a dimmed overlay of fixed labels and one button under the given parent. The star and gold
 * totals are read once while it is built, so later changes do not show.
 */
#include "game/ui/finished_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/game/data_manager.h"
#include "game/game/level_choice.h"
#include "game/ui/ui_builder.h"

namespace game {

void ShowFinishedScreen(engine::SceneObject& parent, std::function<void()> onContinue) {
  using namespace ui_builder;
  engine::World& world = parent.world();
  const engine::KeyValueStore* store = GamePlatform::Of(world).store.get();
  int stars = 0;
  // Without a launcher or a data manager the totals stay at 0 and the screen still opens.
  if (GameLaunch* launch = GameLaunch::Instance())
    for (int id : launch->ValidLevelIds) stars += LevelChoice::BestStars(store, id);
  const int gold = DataManager::Instance() ? DataManager::Instance()->Gold() : 0;

  engine::SceneObject& screen = Filling(parent, "FinishedScreen");
  Backdrop(screen, {0.07f, 0.05f, 0.16f, 0.92f});
  Label(Piece(screen, "Title", {0.5f, 0.5f}, {0.0f, 330.0f}, {1000.0f, 220.0f}), "You finished\nevery level!", 100);
  Label(Piece(screen, "Stars", {0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 100.0f}), "Stars: " + std::to_string(stars), 70);
  Label(Piece(screen, "Gold", {0.5f, 0.5f}, {0.0f, -50.0f}, {900.0f, 100.0f}), "Gold: " + std::to_string(gold), 70);
  Label(Piece(screen, "Next", {0.5f, 0.5f}, {0.0f, -170.0f}, {900.0f, 90.0f}), "Now the levels come in any order", 44);
  // Nothing here removes the screen or records that it was seen; both are left to `onContinue`.
  Button(screen, "PlayOn", "PLAY ON", {0.0f, -330.0f}, {520.0f, 130.0f}, std::move(onContinue));
}

}  // namespace game
