#pragma once
// The session that boots one run of the game: its options, its world, content and platform.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/input/finger_subscription.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/core/game_platform.h"

namespace game {

struct SessionOptions {
  std::filesystem::path contentRoot{};
  std::filesystem::path dataDir{};  // where progress is kept; empty: in memory for the run
  std::uint64_t seed = 0;
  std::optional<int> level{};  // play this level asset on every load, as the start-up object's test switch does
  // A level file's text played on every load in place of `level` (one made in the editor or pasted as a code),
  // read by the same loader as the content's, as Level::kMadeLevelNumber.
  std::optional<std::string> madeLevel{};
  std::string scene = "Scenes/Game";
  std::optional<glm::vec2> screen{};  // pixels, else the reference size; the window updates it as it is resized
  engine::ui::Insets safeInsets{};    // pixels of the screen's edges a notch or home bar covers
  std::shared_ptr<engine::Analytics> analytics{};  // default: a JSON-lines file in dataDir (none without one)
  std::shared_ptr<engine::Haptics> haptics{};      // none: the game does not vibrate (the window gives its own)
  engine::PhysicsSettings physics{};               // the race runs on the ground plane
  bool seen = true;                                // false: nothing is drawn (GamePlatform::seen)
};

// Every component type that the game's content can name.
void RegisterContentTypes(engine::ComponentRegistry& registry);

// One run of the game: its world, content and platform, booted from the scene that holds the start-up object.
class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the scene; false, with failure() saying why, when its content is broken. A scene without a start-up
  // object (a practice board) plays on its own, with no game controller.
  bool Boot();
  void Frame(float delta);
  // Begins quitting: services see it, then everything is destroyed. Progress is already saved.
  void Quit() { world_->Quit(); }

  engine::World& world() { return *world_; }
  engine::Resources& resources() { return *platform().resources; }
  GamePlatform& platform() { return GamePlatform::Of(world()); }
  // Why the run cannot be played: the first refusal of its content, a level that does not exist, a scene that
  // cannot be booted; empty while nothing has failed.
  const std::string& failure() const;

 private:
  SessionOptions options_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::PhysicsWorld> physics_;  // goes before the world it steps
  engine::FingerSubscription interfacePresses_;
  engine::FingerSubscription interfaceClicks_;
};

}  // namespace game
