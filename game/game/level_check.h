#pragma once
// What a level asset must be as a whole, beyond what each of its fields may hold.

#include <string>
#include <vector>

#include "game/game/level_solution.h"

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace game {

// Why the level rooted at `root` (an instance of its asset) cannot be played as its `Level` says, naming the
// field: every board of `smallLvNumber` needs one of the scene's `cameras`, a camera target under "Waypoints" and,
// when the level releases balls, its tube "ExitTube_<board>"; a tube for a board beyond them is a board that never
// comes. Empty when the level is whole, and for a root without a `Level` (it plays on the defaults).
std::string LevelShapeRefusal(const engine::SceneObject& root, int cameras);

// Why the solution the level file carries cannot be the level's: a stroke for a board the level does not have, or
// a point further than `Level::kStrokeReach` from its board's camera target, off every screen (a hint's ghost
// would lay dots all the way out there). Empty when every stroke lies on its board.
std::string SolutionRefusal(const engine::SceneObject& root, const std::vector<SolutionStroke>& solution);

// Both of the above for the level at resource path `path`, its solution read as the loader has the level (one that
// carries none, or one that cannot be read, is for the solution's players to report).
std::string LevelRefusal(const engine::SceneObject& root, int cameras, const engine::Resources& resources,
                         const std::string& path);

}  // namespace game
