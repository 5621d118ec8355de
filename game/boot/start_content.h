#pragma once
// What a run of the game needs of its content before its first frame.

#include <filesystem>
#include <string>

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace game {

class GameLaunch;

// The first reason the content cannot start a run, naming the file and what was expected; empty when it can.
// Checked: every file of kNeededContent (game/core/needed_content.h) is there and of its kind, the shop's
// catalogue reads, and the start-up object's level list passes LevelListRefusal. A scene without a start-up
// object (the practice board) needs none of it. `scene` is the resource path the run booted.
std::string StartContentRefusal(engine::World& world, const std::string& scene);

// What is wrong with the start-up object's ValidLevelIds, as "<scene file>: ValidLevelIds: expected ...": an
// empty list, a number with no level file, or 0 (the race track) in a list whose start-up object is not pinned
// to it (`TestOpen` with `levelId` 0, as the race's own scene is). Empty when every entry is a level to play.
std::string LevelListRefusal(const GameLaunch& launch, const engine::Resources& resources, const std::string& scene);

}  // namespace game
