/*
 * Lays the level ids out as a centred grid of buttons, five to a row, and colours or locks each
 * tile by comparing its id with the player's progress. Progress and stars are read once during the
 * build, so an open map is a snapshot. A tile press records whether it is a replay, runs the
 * caller's `onPlay` and then loads the level, in that order.
 */
#include "game/ui/level_map.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/core/res_manager.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "game/game/level_choice.h"
#include "game/game/level_solution.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr int kColumns = 5;
constexpr float kTile = 170.0f;
constexpr float kGap = 24.0f;
constexpr glm::vec4 kPassed = ui_builder::kButtonColour;
constexpr glm::vec4 kCurrent{0.95f, 0.66f, 0.12f, 1.0f};
constexpr glm::vec4 kLocked{0.3f, 0.3f, 0.34f, 1.0f};

void Play(engine::World& world, int levelId, int progress, const std::function<void()>& onPlay) {
  // The player's own level is never a replay, so its win moves progress on as usual.
  LevelChoice::Of(world).replayLevelId = levelId == progress ? 0 : levelId;
  // The replay choice is already set here because the next interface reads it to name the level:
  // with progress 7, tile 3 sets 3 and tile 7 sets 0.
  onPlay();
  if (Game* game = Game::Instance()) game->EnterLevel();
}

}  // namespace

TileState TileStateOf(int levelId, int progress) {
  if (levelId < progress) return TileState::Passed;
  return levelId == progress ? TileState::Current : TileState::Locked;
}

engine::SceneObject& BuildLevelMap(engine::SceneObject& parent, std::function<void()> onBack,
                                   std::function<void()> onPlay, std::function<void()> onShop,
                                   std::function<void()> onDaily, std::function<void()> onMake,
                                   std::function<void()> onMyLevels) {
  using namespace ui_builder;
  engine::World& world = parent.world();
  const engine::KeyValueStore* store = GamePlatform::Of(world).store.get();
  // Without a data manager progress counts as 1, so level 1 is current and higher ids are locked.
  const int progress = DataManager::Instance() ? DataManager::Instance()->LevelId() : 1;
  const auto& resources = GamePlatform::Of(world).resources;
  const std::filesystem::path root = resources ? resources->root() : std::filesystem::path();
  std::vector<int> levels;
  if (GameLaunch* launch = GameLaunch::Instance()) levels = launch->ValidLevelIds;

  engine::SceneObject& map = Filling(parent, "LevelMap");
  Backdrop(map, {0.07f, 0.05f, 0.16f, 1.0f});
  // Rounds up: 12 levels give (12 + 4) / 5 = 3 rows, and an empty list gives 0.
  const int rows = (static_cast<int>(levels.size()) + kColumns - 1) / kColumns;
  // Centre of the first row, with the grid centred 40 above the middle: 3 rows lie at 234, 40 and
  // -154.
  const float top = (rows - 1) * (kTile + kGap) / 2.0f + 40.0f;
  // Just above the first row, wherever the screen's edge is.
  Label(Piece(map, "Title", {0.5f, 0.5f}, {0.0f, top + kTile / 2.0f + 80.0f}, {900.0f, 110.0f}), "LEVELS", 90);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int id = levels[i];
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    // Columns are centred on x = 0: with a step of 194 they run from -388 to 388.
    const glm::vec2 at{(column - (kColumns - 1) / 2.0f) * (kTile + kGap), top - row * (kTile + kGap)};
    const TileState state = TileStateOf(id, progress);
    const glm::vec4 colour = state == TileState::Passed ? kPassed : state == TileState::Current ? kCurrent : kLocked;
    engine::SceneObject& tile = Button(
        map, "Level" + std::to_string(id), std::to_string(id), at, {kTile, kTile},
        [&world, id, progress, onPlay] { Play(world, id, progress, onPlay); }, nullptr, colour);
    // The press handler does not check the state itself, so this flag is what keeps a locked level
    // from being played.
    tile.GetComponent<engine::ui::Button>()->interactable = state != TileState::Locked;
    const int stars = LevelChoice::BestStars(store, id);
    // A level without stars gets no badge, and its boards are not counted.
    if (stars > 0) {
      // Out of what the level can give: three a board.
      const int most = 3 * (root.empty() ? 1 : BoardCount(root / (Level::AssetPath(id) + ".json")));
      auto& star = Piece(tile, "Star", {0.5f, 0.0f}, {-50.0f, 32.0f}, {40.0f, 40.0f}).AddComponent<engine::ui::Image>();
      if (ResManager* res = ResManager::Instance())
        star.sprite = res->LoadSprite("ui", "ui_star1", true).value_or(engine::Sprite{});
      star.raycastTarget = false;
      Label(Piece(tile, "Stars", {0.5f, 0.0f}, {18.0f, 32.0f}, {100.0f, 40.0f}),
            std::to_string(std::min(stars, most)) + "/" + std::to_string(most), 40);
    }
  }
  // One row step and 60 more below the last row: with 3 rows, 234 - 582 - 60 = -408.
  const float below = top - rows * (kTile + kGap) - 60.0f;
  Button(map, "Close", "BACK", {-340.0f, below}, {310.0f, 120.0f}, std::move(onBack));
  Button(map, "Shop", "SHOP", {0.0f, below}, {310.0f, 120.0f}, std::move(onShop));
  Button(map, "DailyButton", "DAILY", {340.0f, below}, {310.0f, 120.0f}, std::move(onDaily));
  // The player's own levels, above the designed ones, in the corners the title leaves free.
  const float above = top + kTile / 2.0f + 75.0f;
  // Centre of the outermost column, 2 * 194 = 388, so both buttons line up with the grid's sides.
  const float side = (kColumns - 1) / 2.0f * (kTile + kGap);
  if (onMake) Button(map, "MakeButton", "MAKE", {-side, above}, {230.0f, 90.0f}, std::move(onMake));
  if (onMyLevels) Button(map, "MyLevelsButton", "MY LEVELS", {side, above}, {230.0f, 90.0f}, std::move(onMyLevels));
  return map;
}

}  // namespace game
