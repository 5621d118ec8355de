#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/content/resources.h"
#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/canvas.h"

namespace engine {
class World;
}

namespace game {

// What the running game takes from the machine it runs on: a service of the world. The session (or a test)
// puts it there (world.services().Emplace<GamePlatform>(...)) before the start-up object is created; services
// read it when they need it.
struct GamePlatform {
  // Where progress is kept. When nothing is installed the game keeps progress in memory for the run.
  std::shared_ptr<engine::KeyValueStore> store;
  // The built-in resources, by path, and the component types their templates name. Without resources every
  // load comes back empty.
  std::shared_ptr<engine::Resources> resources;
  std::shared_ptr<const engine::ComponentRegistry> components;
  // Files shipped beside the game unprocessed and read by path: asset bundles and their manifest.
  std::filesystem::path rawFilesFolder;
  // The screen the game is shown on, in pixels (the window's drawable, or the simulator's chosen size).
  glm::vec2 screenSize = engine::ui::kReferenceResolution;
  // What of the screen's edges a notch or a home bar covers, in pixels: the interface keeps inside the rest.
  engine::ui::Insets safeInsets{};
  // Where level starts and results are reported; none: not reported.
  std::shared_ptr<engine::Analytics> analytics;
  // Today in the player's calendar (days since 1970-01-01 of the local date), which picks the daily level; the
  // window sets it from the clock, tests set what they need.
  int localDay = 0;
  // Where vibration requests go; none: dropped.
  std::shared_ptr<engine::Haptics> haptics;
  // Whether anyone sees the run: the simulator draws nothing, so work that only keeps the picture readable (the
  // course labels' layout) is left out there.
  bool seen = true;

  // The platform of `world`, given a store in memory if it has none. A world without a platform is a mistake
  // (asserted).
  static GamePlatform& Of(engine::World& world);
};

}  // namespace game
