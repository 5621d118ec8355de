#include "game/core/game_session.h"

#include "engine/content/template.h"
#include "game/core/game_components.h"
#include "game/core/game_launch.h"
#include "game/core/singleton_state.h"

namespace game {

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
  SingletonState::ResetAll();

  auto registry = std::make_shared<engine::ComponentRegistry>();
  RegisterGameComponents(*registry);

  if (!options_.dataDir.empty()) {
    std::error_code ignored;  // a folder that cannot be made is reported by the store, which then keeps memory
    std::filesystem::create_directories(options_.dataDir, ignored);
  }

  GamePlatform platform;
  platform.components = registry;
  platform.resources = std::make_shared<engine::Resources>(options_.contentRoot, *registry);
  platform.rawFilesFolder = options_.contentRoot / "StreamingAssets";
  platform.store = std::make_shared<engine::KeyValueStore>(
      options_.dataDir.empty() ? engine::KeyValueStore::OpenInMemory()
                               : engine::KeyValueStore::Open(options_.dataDir / "progress.sqlite"));
  platform.analytics = options_.analytics;
  if (!platform.analytics && !options_.dataDir.empty())
    platform.analytics = std::make_shared<engine::JsonLinesAnalytics>(options_.dataDir / "analytics.jsonl");
  GamePlatform::Install(std::move(platform));

  world_ = std::make_unique<engine::World>(options_.seed);
}

GameSession::~GameSession() {
  world_.reset();
  GamePlatform::Install({});
}

bool GameSession::Boot() {
  std::shared_ptr<const engine::Template> scene;
  try {
    scene = resources().Load<engine::Template>(options_.scene);
  } catch (const engine::ResourceKindError& e) {
    error_ = e.what();
    return false;
  }
  if (!scene) {
    const std::string& why = resources().LastError();
    error_ = why.empty() ? "no scene at '" + options_.scene + "' in " + options_.contentRoot.string() : why;
    return false;
  }
  {
    // The scene file's root only groups the scene's objects: they become roots of the world before any of them
    // awakes, so that the start-up object's survival mark lands on its own object.
    engine::World::AwakeDeferral deferral(*world_);
    engine::SceneObject& group = engine::Instantiate(*scene, *world_);
    while (group.childCount() > 0) group.child(0)->SetParent(nullptr, true);
    world_->DestroyImmediate(group);
  }
  GameLaunch* launch = world_->FindObjectOfType<GameLaunch>();
  if (!launch) {
    error_ = "the scene '" + options_.scene + "' holds no GameLaunch";
    return false;
  }
  if (options_.level) {
    launch->TestOpen = true;
    launch->levelId = *options_.level;
  }
  return true;
}

}  // namespace game
