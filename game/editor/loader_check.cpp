/*
 * Tells whether a level's text loads as a template: the text is supplied under the made level's
 * asset path, loaded through a registry and Resources built for this call, and a failure comes
 * back in words.
 */
#include "game/editor/loader_check.h"

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "game/boot/game_session.h"
#include "game/game/level.h"

namespace game {

std::string LoaderRefusal(const std::filesystem::path& contentRoot, const std::string& levelText) {
  engine::ComponentRegistry registry;
  RegisterContentTypes(registry);
  engine::Resources resources(contentRoot, registry);
  const std::string path = Level::AssetPath(Level::kMadeLevelNumber);
  resources.Supply(path, levelText);
  std::string refusal;
  // Set before Load, and keeps only the first reason reported.
  resources.onRefusal = [&refusal](const std::string& why) {
    if (refusal.empty()) refusal = why;
  };
  const auto loaded = resources.Load<engine::Template>(path);
  if (loaded) return {};
  return refusal.empty() ? "the level could not be loaded" : refusal;
}

}  // namespace game
