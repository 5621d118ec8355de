#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/services.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_stepper.h"
#include "engine/time/frame_loop.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_runner.h"

namespace engine {

// The running scene: its object tree, its clocks, routines, tweens and random source, the services other
// modules keep for it, and the frame that drives them. One world runs at a time; the newest live one is
// World::Current().
class World final : private FramePhases {
 public:
  // What other engine modules plug into the frame (each may be empty).
  struct Hooks {
    std::function<void()> pollInput;
    std::function<void(float)>
        stepPhysics;  // one fixed step of the physics (one to four Box2D steps) and its notifications
    std::function<void()> render;
  };

  explicit World(std::uint64_t seed = 0);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The newest world still alive, whatever order worlds are destroyed in; null when none is.
  static World* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  TweenRunner& tweens() { return tweens_; }
  Random& random() { return random_; }
  Hooks& hooks() { return hooks_; }
  // What other modules keep for this world, by type: world.services().Get<PhysicsWorld>().
  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Objects. New objects are active roots unless a parent is given.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // First active object with this name, in hierarchy order.
  SceneObject* Find(const std::string& name) const;
  SceneObject* FindWithTag(const std::string& tag) const;
  // Components of type T on active objects, in hierarchy order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  template <class T>
  T* FindObjectOfType() const;

  // Destroy at the end of the frame (deferred) or now. Either way the target's handlers run once, its refs
  // empty at once when destruction takes effect, and its memory is freed at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);

  // Destroys every root object that is not marked persistent, at once.
  void UnloadScene();

  // While a deferral lives, components added to new objects wait to awake until it ends, so that a whole
  // template is built (fields set, references bound) before any of its handlers run.
  class AwakeDeferral {
   public:
    explicit AwakeDeferral(World& world) : world_(world) { ++world_.awakeDeferrals_; }
    ~AwakeDeferral();
    AwakeDeferral(const AwakeDeferral&) = delete;
    AwakeDeferral& operator=(const AwakeDeferral&) = delete;

   private:
    World& world_;
  };

  // One frame of `delta` seconds of game time.
  void Frame(float delta);
  // Begins quitting: OnApplicationQuit to every component, then everything is destroyed.
  void Quit();
  bool quitting() const { return quitting_; }

  // Calls `handler` on `component`, catching and logging what it throws.
  template <class Handler>
  static void Guarded(Component& component, const char* what, Handler&& handler);

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  // Frame phases, called in order by RunFrame.
  void PollInput() override;
  void StartPending() override;
  void PhysicsStep(float step) override;
  void Update() override;
  void ResumeDueRoutines() override;
  void AdvanceTweens(float delta) override;
  void LateUpdate() override;
  void Render() override;
  void ResumeEndOfFrameRoutines() override;
  void FlushDestroys() override;

  // The components that may have a handler of each kind, in creation order: each leaves its list the first time
  // the base (empty) handler runs, so a frame visits only the components that do something in it.
  enum Phase { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhaseCount };
  template <class Handler>
  void Dispatch(Phase phase, unsigned char lacks, Handler&& handler);
  SceneObject* FindFirst(const std::function<bool(const SceneObject&)>& matches) const;
  static void LogHandlerFailure(const Component& component, const char* what, const char* message);

  // Lifecycle plumbing shared by objects and components.
  void Register(Component& component);
  void Awaken(Component& component);
  void NotifyEnable(Component& component);
  void NotifyDisable(Component& component);
  void RefreshActivation(SceneObject& object, bool parentActive);
  void AwakenSubtree(SceneObject& object);
  void TearDown(SceneObject& object);
  void TearDown(Component& component);
  void Reclaim(std::unique_ptr<SceneObject> object) { graveyard_.push_back(std::move(object)); }
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, std::size_t index);

  Time time_;
  FixedStepper stepper_;
  RoutineScheduler routines_;
  TweenRunner tweens_;
  Random random_;
  Hooks hooks_;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> registry_;  // creation order; null where a component was destroyed
  bool registryHasGaps_ = false;
  std::vector<Component*> dispatch_[kPhaseCount];  // null where a component left
  std::vector<Component*> unstarted_;              // registered and not yet started
  bool tornDown_ = false;                          // since the last flush: the lists may hold dead components
  std::vector<Ref<SceneObject>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<Component*> deferredAwakes_;
  int awakeDeferrals_ = 0;
  bool quitting_ = false;
  // Live worlds in creation order, linked through themselves so that any of them may go first.
  World* older_ = nullptr;
  World* newer_ = nullptr;
  Services services_;  // cleared by ~World once the objects are gone, while the rest still stands
};

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> found;
  for (const auto& root : roots_) {
    for (T* component : root->GetComponentsInChildren<T>(false)) found.push_back(component);
  }
  return found;
}

template <class T>
T* World::FindObjectOfType() const {
  for (const auto& root : roots_) {
    if (T* component = root->GetComponentInChildren<T>(false)) return component;
  }
  return nullptr;
}

template <class Handler>
void World::Guarded(Component& component, const char* what, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    LogHandlerFailure(component, what, e.what());
  } catch (...) {
    LogHandlerFailure(component, what, "a non-standard exception");
  }
}

}  // namespace engine
