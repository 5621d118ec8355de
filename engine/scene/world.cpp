/*
 * Runs a scene graph through its life: it creates and links objects, awakens, enables and starts
 * their components, calls their per-frame handlers, and tears them down again. A component enters
 * the registry, the three phase lists and the unstarted list together, and the frame phases then
 * walk those lists by index. Destruction has two stages. Handlers run and links are cut first,
 * while the memory sits in graveyards, so raw pointers held by a running loop or handler stay
 * usable until FlushDestroys. That flush comes last in the frame, and purges the lists before it
 * frees anything.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/platform/dev_assert.h"
#include "engine/platform/log.h"

namespace engine {
namespace {
World* g_newest = nullptr;
}

World::World(std::uint64_t seed) : random_(seed), older_(g_newest) {
  if (older_) older_->newer_ = this;
  g_newest = this;
}

// The world leaves the chain only after Quit and the service cleanup, so handlers that run during
// them still get it from Current() if it is the newest. Quit returns at once if it already ran.
World::~World() {
  Quit();
  // The world's own services go after its objects, whose handlers may still use them, and before the rest.
  services_.Clear();
  // With worlds A, B and C created in that order, destroying B links A to C and leaves g_newest at
  // C; destroying C instead makes B the newest.
  if (older_) older_->newer_ = newer_;
  if (newer_) {
    newer_->older_ = older_;
  } else {
    g_newest = older_;
  }
}

World* World::Current() { return g_newest; }

// ---- objects ---------------------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
  // The reference is taken before Attach takes over the pointer; the object itself stays where it
  // is on the heap.
  SceneObject& created = *object;
  Attach(std::move(object), parent, parent ? parent->childCount() : roots_.size());
  created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return created;
}

SceneObject* World::FindFirst(const std::function<bool(const SceneObject&)>& matches) const {
  // Depth-first in hierarchy order, skipping inactive subtrees.
  std::vector<SceneObject*> stack;
  // Pushed in reverse because the stack pops the last one first. With roots A and B, and C a child
  // of A, the visits go A, C, B.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    if (!object->activeInHierarchy_) continue;
    if (matches(*object)) return object;
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

SceneObject* World::Find(const std::string& name) const {
  return FindFirst([&](const SceneObject& object) { return object.name_ == name; });
}

SceneObject* World::FindWithTag(const std::string& tag) const {
  return FindFirst([&](const SceneObject& object) { return object.tag_ == tag; });
}

// Hands ownership to the caller, who must attach the object again or put it in the graveyard;
// dropping the result would free it at once. Returns null if the object is not in the list it
// should be in.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  INKFALL_ASSERT(it != siblings.end(),
                 "scene: '" + object.name_ + "' is not among its parent's children (destroyed already?)");
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  object.transform_->Touched();  // its world placement is its local one now
  return owned;
}

// Leaves activeInHierarchy_ as it was, so the caller has to bring it in line with the new parent.
void World::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, std::size_t index) {
  if (!object) return;
  object->parent_ = parent;
  object->transform_->Touched();
  auto& siblings = parent ? parent->children_ : roots_;
  // An index past the end appends: with three siblings, 7 becomes 3.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

// ---- lifecycle -------------------------------------------------------------------------------------------

void World::LogHandlerFailure(const Component& component, const char* what, const char* message) {
  LogError(std::string("scene: ") + what + " of " + component.Describe() + " threw: " + message);
}

void World::Register(Component& component) {
  // Remembers the slot so that TearDown can clear it without a search. The index holds until
  // FlushDestroys closes the gaps and renumbers.
  component.registryIndex_ = registry_.size();
  registry_.push_back(&component);
  for (auto& list : dispatch_) list.push_back(&component);
  unstarted_.push_back(&component);
}

void World::Awaken(Component& component) {
  if (component.awoken_ || component.destroyed()) return;
  if (awakeDeferrals_ > 0) {
    if (std::find(deferredAwakes_.begin(), deferredAwakes_.end(), &component) == deferredAwakes_.end())
      deferredAwakes_.push_back(&component);
    return;
  }
  // Set before the handler runs, so that a nested call for the same component returns at the first
  // check.
  component.awoken_ = true;
  Guarded(component, "Awake", [&] { component.Awake(); });
  // Checked after Awake, which may itself have disabled or destroyed the component or deactivated
  // its object.
  if (component.enabled_ && !component.destroyed() && component.object_->activeInHierarchy_) NotifyEnable(component);
}

World::AwakeDeferral::~AwakeDeferral() {
  // Deferrals nest, and only the outermost one to end releases the waiting components.
  if (--world_.awakeDeferrals_ > 0) return;
  // Handlers may add components of their own; those awake at once now that no deferral is open.
  std::vector<Component*> pending;
  pending.swap(world_.deferredAwakes_);
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (const Ref<Component>& ref : refs) {
    Component* component = ref.get();
    // A component on an inactive object is skipped here and awakens through RefreshActivation once
    // the object becomes active.
    if (component && component->object_->activeInHierarchy_) world_.Awaken(*component);
  }
}

void World::NotifyEnable(Component& component) {
  if (component.enableNotified_ || component.destroyed()) return;
  // The flag pairs the two notifications: OnDisable runs only after an OnEnable, and neither
  // repeats without the other in between.
  component.enableNotified_ = true;
  Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::NotifyDisable(Component& component) {
  if (!component.enableNotified_) return;
  component.enableNotified_ = false;
  Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::RefreshActivation(SceneObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_;
  // An unchanged state ends the walk. When a parent is switched on, a child whose own activeSelf_
  // is false stays inactive, and nothing below it is visited.
  if (active == object.activeInHierarchy_ || object.destroyed()) return;
  object.activeInHierarchy_ = active;
  // Snapshots: handlers may add components or children, which take care of themselves.
  std::vector<Ref<Component>> components;
  for (const auto& component : object.components_) components.emplace_back(component.get());
  for (const Ref<Component>& ref : components) {
    Component* component = ref.get();
    // A handler may have switched the object back; the nested call has then dealt with the
    // components, so the rest of this pass is skipped.
    if (!component || object.activeInHierarchy_ != active) continue;
    if (active) {
      if (!component->awoken_) {
        Awaken(*component);
      } else if (component->enabled_) {
        NotifyEnable(*component);
      }
    } else {
      NotifyDisable(*component);
      routines_.DropHostedBy(component);
    }
  }
  std::vector<Ref<SceneObject>> children;
  for (const auto& child : object.children_) children.emplace_back(child.get());
  for (const Ref<SceneObject>& child : children) {
    // Passes the object's present state, not `active`, since handlers may have changed it, and
    // leaves out children that were moved elsewhere meanwhile.
    if (child && child->parent_ == &object) RefreshActivation(*child, object.activeInHierarchy_);
  }
}

void World::TearDown(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  NotifyDisable(component);
  routines_.DropHostedBy(&component);
  // A component that never awoke gets no OnDestroy.
  if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
  component.ExpireToken();
  tornDown_ = true;
  if (component.object_->transform_ != &component && component.registryIndex_ < registry_.size() &&
      registry_[component.registryIndex_] == &component) {
    // The slot is emptied, not erased, so the other components' indices stay right and a loop over
    // the registry does not skip anyone.
    registry_[component.registryIndex_] = nullptr;
    registryHasGaps_ = true;
  }
}

void World::TearDown(SceneObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  // Snapshots: a destroy handler may destroy siblings or children itself.
  std::vector<Component*> components;
  for (const auto& component : object.components_) components.push_back(component.get());
  std::vector<SceneObject*> children;
  for (const auto& child : object.children_) children.push_back(child.get());
  // The object's own components go before its children. A child that a handler already destroyed
  // returns at once through destroying_, and its memory is still there to be asked.
  for (Component* component : components) TearDown(*component);
  for (SceneObject* child : children) TearDown(*child);
  object.ExpireToken();
}

void World::Destroy(SceneObject& object) {
  if (object.destroyed() || object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  pendingObjectDestroys_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyed()) return;
  // Queuing a component twice does no harm, since the second entry finds it already destroyed.
  pendingComponentDestroys_.emplace_back(&component);
}

void World::DestroyImmediate(SceneObject& object) {
  if (object.destroyed() || object.destroying_) return;
  TearDown(object);
  // Memory waits for the end of the frame: the caller may be a handler of this very object.
  Reclaim(Detach(object));
}

void World::DestroyImmediate(Component& component) {
  if (component.destroyed() || component.destroying_) return;
  SceneObject& object = *component.object_;
  if (&component == object.transform_) {
    LogError("scene: the transform of '" + object.name() + "' cannot be destroyed on its own; destroy the object");
    return;
  }
  TearDown(component);
  auto it = std::find_if(object.components_.begin(), object.components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it != object.components_.end()) {
    if (component.handlesContacts_) --object.contactHandlers_;
    // The component moves to the graveyard because one of its own handlers may be the caller.
    componentGraveyard_.push_back(std::move(*it));
    object.components_.erase(it);
  }
}

void World::UnloadScene() {
  // Destroying a root edits roots_, and a handler may destroy other roots, so the loop runs over
  // refs taken beforehand. Only the root's own mark counts; a persistent child goes with its root.
  std::vector<Ref<SceneObject>> roots;
  for (const auto& root : roots_) roots.emplace_back(root.get());
  for (const Ref<SceneObject>& root : roots) {
    if (root && !root->persistent_) DestroyImmediate(*root);
  }
}

// ---- frame -----------------------------------------------------------------------------------------------

void World::Frame(float delta) { RunFrame(*this, time_, stepper_, delta); }

template <class Handler>
void World::Dispatch(Phase phase, unsigned char lacks, Handler&& handler) {
  // Components added during this pass wait for the next one.
  std::vector<Component*>& list = dispatch_[phase];
  const std::size_t count = list.size();
  bool left = false;
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index each time, as a handler that adds a component can make the list reallocate.
    Component* component = list[i];
    if (!component || component->destroying_ || !component->started_ || !component->enabled_ ||
        !component->object_->activeInHierarchy_)
      continue;
    handler(*component);
    if (component->lacks_ & lacks) {
      // Only blanked during the pass, because erasing would shift later components under the
      // running index.
      list[i] = nullptr;
      left = true;
    }
  }
  if (left) std::erase(list, nullptr);
}

void World::PollInput() {
  if (hooks_.pollInput) hooks_.pollInput();
}

void World::StartPending() {
  const std::size_t count = unstarted_.size();
  bool started = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = unstarted_[i];
    if (component->destroying_) continue;  // dropped at the flush
    // Components that are not yet awake or active stay in the list and are tried again next frame.
    if (component->awoken_ && component->isActiveAndEnabled()) {
      component->started_ = true;
      started = true;
      Guarded(*component, "Start", [&] { component->Start(); });
    }
  }
  // Components destroyed during the loop can still be read here, as their memory lasts until the
  // flush.
  if (started) std::erase_if(unstarted_, [](const Component* component) { return component->started_; });
}

void World::PhysicsStep(float step) {
  Dispatch(kFixedUpdatePhase, Component::kLacksFixedUpdate,
           [](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
  if (hooks_.stepPhysics) hooks_.stepPhysics(step);
}

void World::Update() {
  Dispatch(kUpdatePhase, Component::kLacksUpdate, [](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
}

void World::ResumeDueRoutines() { routines_.ResumeDue(time_.time, time_.frameCount); }

void World::AdvanceTweens(float delta) { tweens_.Advance(delta); }

void World::LateUpdate() {
  Dispatch(kLateUpdatePhase, Component::kLacksLateUpdate,
           [](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

void World::Render() {
  if (hooks_.render) hooks_.render();
}

void World::ResumeEndOfFrameRoutines() { routines_.ResumeEndOfFrame(time_.time, time_.frameCount); }

void World::FlushDestroys() {
  // Destroy handlers may queue more destroys; index access picks those up in the same flush.
  for (std::size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
    if (Component* component = pendingComponentDestroys_[i].get()) DestroyImmediate(*component);
  }
  pendingComponentDestroys_.clear();
  // Component destroys queued by handlers in this loop wait for the next flush, as their own loop
  // is over.
  for (std::size_t i = 0; i < pendingObjectDestroys_.size(); ++i) {
    if (SceneObject* object = pendingObjectDestroys_[i].get()) DestroyImmediate(*object);
  }
  pendingObjectDestroys_.clear();
  if (tornDown_) {
    // Before the memory goes: the lists must not point at what is freed.
    auto dead = [](const Component* component) { return !component || component->destroying_; };
    for (auto& list : dispatch_) std::erase_if(list, dead);
    std::erase_if(unstarted_, dead);
    tornDown_ = false;
  }
  graveyard_.clear();
  componentGraveyard_.clear();
  if (registryHasGaps_) {
    std::erase(registry_, nullptr);
    // After a gap in [A, null, C], C moves from slot 2 to slot 1 and its stored index must follow,
    // or TearDown would not find it.
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    registryHasGaps_ = false;
  }
}

void World::Quit() {
  if (quitting_) return;
  quitting_ = true;
  // The size is read on each turn, so components added by a quit handler get the call too.
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    if (Component* component = registry_[i])
      Guarded(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
  }
  std::vector<SceneObject*> roots;
  for (const auto& root : roots_) roots.push_back(root.get());
  // Last root first. One that an earlier root's handler destroyed is still in the graveyard, so
  // DestroyImmediate can look at it and return.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(**it);
  routines_.DropAll();
  tweens_.KillAll();
  FlushDestroys();
}

}  // namespace engine
