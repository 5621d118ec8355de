#include "game/boot/game_session.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/camera/camera_components.h"
#include "engine/content/template.h"
#include "engine/input/finger_input.h"
#include "engine/particles/particle_components.h"
#include "engine/particles/particle_queries.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_components.h"
#include "game/boot/game_wiring.h"
#include "game/core/core_components.h"
#include "game/core/game_failure.h"
#include "game/core/game_launch.h"
#include "game/core/singleton_state.h"
#include "game/course/course_components.h"
#include "game/drawing/drawing_components.h"
#include "game/game/game_components.h"
#include "game/game/level.h"
#include "game/runner/runner_components.h"

namespace game {

void RegisterContentTypes(engine::ComponentRegistry& registry) {
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterCameraComponents(registry);
  engine::RegisterAnimationComponents(registry);
  engine::RegisterParticleComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::ui::RegisterUiComponents(registry);
  RegisterCoreComponents(registry);
  RegisterGameComponents(registry);
  RegisterCourseComponents(registry);
  RegisterDrawingComponents(registry);
  RegisterRunnerComponents(registry);
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
  SingletonState::ResetAll();

  auto registry = std::make_shared<engine::ComponentRegistry>();
  RegisterContentTypes(*registry);

  if (!options_.dataDir.empty()) {
    std::error_code ignored;  // a folder that cannot be made is reported by the store, which then keeps memory
    std::filesystem::create_directories(options_.dataDir, ignored);
  }

  GamePlatform platform;
  platform.components = registry;
  platform.resources = std::make_shared<engine::Resources>(options_.contentRoot, *registry);
  if (options_.madeLevel) {
    platform.resources->Supply(Level::AssetPath(Level::kMadeLevelNumber), *options_.madeLevel);
    options_.level = Level::kMadeLevelNumber;
  }
  platform.rawFilesFolder = options_.contentRoot / "StreamingAssets";
  platform.screenSize = options_.screen.value_or(engine::ui::kReferenceResolution);
  platform.safeInsets = options_.safeInsets;
  platform.store = std::make_shared<engine::KeyValueStore>(
      options_.dataDir.empty() ? engine::KeyValueStore::OpenInMemory()
                               : engine::KeyValueStore::Open(options_.dataDir / "progress.sqlite"));
  platform.analytics = options_.analytics;
  platform.haptics = options_.haptics;
  platform.seen = options_.seen;
  if (!platform.analytics && !options_.dataDir.empty())
    platform.analytics = std::make_shared<engine::JsonLinesAnalytics>(options_.dataDir / "analytics.jsonl");

  world_ = std::make_unique<engine::World>(options_.seed);
  world_->services().Emplace<GameFailure>();
  platform.resources->onRefusal = [world = world_.get()](const std::string& why) { GameFailure::Record(*world, why); };
  world_->services().Emplace<GamePlatform>(std::move(platform));
  InstallGameWiring(*world_);
  physics_ = std::make_unique<engine::PhysicsWorld>(*world_, options_.physics);
  engine::FingerInput& fingers = engine::FingerInput::Install(*world_);
  // A touch that begins on the interface is the interface's: it presses the button it went down on, clicks it if
  // it lifts on it, and draws nothing. One that begins on the course stays a stroke wherever it goes.
  fingers.SetGuiHitTest([world = world_.get()](glm::vec2 point) { return engine::ui::IsOverInterface(*world, point); });
  auto presses = std::make_shared<engine::ui::ButtonPresses>();
  interfacePresses_ = fingers.OnFingerDown([world = world_.get(), presses](const engine::Finger& finger) {
    if (finger.startedOverGui) presses->Down(*world, finger.index, finger.screenPosition);
  });
  interfaceClicks_ = fingers.OnFingerUp([world = world_.get(), presses](const engine::Finger& finger) {
    presses->Up(*world, finger.index, finger.screenPosition);
  });
  // Particles touch what the physics holds under them: solid colliders for collisions, volumes for triggers.
  auto query = [](engine::TriggerQuery triggers, bool wantTriggers) {
    return [triggers, wantTriggers](engine::World& world, glm::vec3 point, float radius, std::uint32_t mask,
                                    std::vector<engine::SceneObject*>& out) {
      engine::PhysicsWorld* physics = world.services().Get<engine::PhysicsWorld>();
      if (!physics) return;
      for (engine::Collider* collider : physics->OverlapCircle(point, radius, mask, triggers)) {
        if (collider->isTrigger == wantTriggers) out.push_back(&collider->object());
      }
    };
  };
  world_->services().Emplace<engine::ParticleQueries>(
      engine::ParticleQueries{query(engine::TriggerQuery::Ignore, false), query(engine::TriggerQuery::Include, true)});
}

GameSession::~GameSession() {
  if (world_) world_->Quit();
  physics_.reset();
  world_.reset();
}

void GameSession::Frame(float delta) {
  engine::ui::SetScreenSize(*world_, platform().screenSize);
  engine::ui::SetSafeInsets(*world_, platform().safeInsets);
  world_->Frame(delta);
}

const std::string& GameSession::failure() const { return world_->services().Get<GameFailure>()->first; }

bool GameSession::Boot() {
  std::shared_ptr<const engine::Template> scene;
  try {
    scene = resources().Load<engine::Template>(options_.scene);
  } catch (const engine::ResourceKindError& e) {
    GameFailure::Record(*world_, e.what());
    return false;
  }
  if (!scene) {
    // A refused scene file is kept already; a path that holds nothing is this.
    GameFailure::Record(*world_, "no scene at '" + options_.scene + "' in " + options_.contentRoot.string());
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
  if (!failure().empty()) return false;
  GameLaunch* launch = world_->FindObjectOfType<GameLaunch>();
  if (launch && options_.level) {
    launch->TestOpen = true;
    launch->levelId = *options_.level;
  }
  return true;
}

}  // namespace game
