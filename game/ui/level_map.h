#pragma once
// The level map, opened from the pause panel: every designed level as a tile with its best stars. Passed levels
// can be played again (a replay, see LevelChoice); the player's own level is highlighted and plays on; later
// levels are locked.

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

enum class TileState { Passed, Current, Locked };

// How the map shows level `levelId` when the player's progress level is `progress` (beyond the designed levels
// in random play, where every designed level is passed).
TileState TileStateOf(int levelId, int progress);

// Builds the map under `parent`. `onBack` runs when the map is closed, `onPlay` just before a tile's level loads,
// `onShop` and `onDaily` when its shop and daily-level buttons are pressed, `onMake` and `onMyLevels` for the
// editor's MAKE and MY LEVELS (left out when empty).
engine::SceneObject& BuildLevelMap(engine::SceneObject& parent, std::function<void()> onBack,
                                   std::function<void()> onPlay, std::function<void()> onShop,
                                   std::function<void()> onDaily, std::function<void()> onMake = {},
                                   std::function<void()> onMyLevels = {});

}  // namespace game
