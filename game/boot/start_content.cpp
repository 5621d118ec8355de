/*
 * Checks the content in three steps, from single files to the level list, and hands back the first
 * refusal as text; an empty string means the step passed. StartContentRefusal runs the steps in
 * order, so a later one is not reached once an earlier one has refused.
 */
#include "game/boot/start_content.h"

#include <system_error>

#include "engine/content/resources.h"
#include "engine/scene/world.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/core/needed_content.h"
#include "game/economy/looks.h"
#include "game/game/level.h"

namespace game {
namespace {

// Resource paths carry no extension: "Scenes/Game" becomes "Scenes/Game.json" under the content
// root.
std::string FileOf(const engine::Resources& resources, std::string_view path) {
  return (resources.root() / (std::string(path) + ".json")).string();
}

// Loads the file whatever its kind, then compares kinds, so a wrong kind can be told apart from
// nothing loaded.
std::string NeededFileRefusal(engine::Resources& resources, const NeededContent& needed) {
  const engine::Asset asset = resources.LoadAny(needed.path);
  const engine::AssetKind found = engine::KindOf(asset);
  if (found == needed.kind) return {};
  const std::string expected = std::string("expected a ") + engine::AssetKindName(needed.kind);
  if (found != engine::AssetKind::None)
    return FileOf(resources, needed.path) + ": " + expected + ", not a " + engine::AssetKindName(found);
  // A file that is there and refused has said why already; one that is not there has said nothing.
  if (!resources.LastError().empty()) return resources.LastError();
  return FileOf(resources, needed.path) + ": " + expected + "; the file is missing";
}

}  // namespace

std::string LevelListRefusal(const GameLaunch& launch, const engine::Resources& resources, const std::string& scene) {
  const std::string where = FileOf(resources, scene) + ": ValidLevelIds: ";
  if (launch.ValidLevelIds.empty()) return where + "expected at least one level";
  // A list holding 0 passes the next check only with TestOpen set and levelId 0; with levelId 3 it
  // is refused.
  const bool pinnedToTheRace = launch.TestOpen && launch.levelId == 0;
  for (const int id : launch.ValidLevelIds) {
    if (id == 0 && !pinnedToTheRace) return where + "expected levels to play, not 0, the race track";
    std::error_code error;
    const std::string file = FileOf(resources, Level::AssetPath(id));
    // Supplied text, such as a made level, may have no file on disk, so it is asked about first.
    // The error code keeps a failed file query from throwing; it counts as no file.
    if (!resources.Supplied(Level::AssetPath(id)) && !std::filesystem::is_regular_file(file, error))
      return where + "expected levels that exist, not " + std::to_string(id) + " (there is no " + file + ")";
  }
  return {};
}

std::string StartContentRefusal(engine::World& world, const std::string& scene) {
  const GameLaunch* launch = world.FindObjectOfType<GameLaunch>();
  const auto& resources = GamePlatform::Of(world).resources;
  if (!launch || !resources) return {};
  for (const NeededContent& needed : kNeededContent) {
    if (std::string why = NeededFileRefusal(*resources, needed); !why.empty()) return why;
  }
  std::string error;
  if (!Catalogue::Load(resources->root(), error)) return error;
  return LevelListRefusal(*launch, *resources, scene);
}

}  // namespace game
