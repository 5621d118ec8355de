/*
 * Builds a scene object around its transform and adds components to it. The constructor attaches
 * the transform first; a later component is stored, registered with the world and, if the object
 * is active, awoken before Attach returns. Activation changes go to the world together with the
 * parent's state.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  // Cleared before Attach counts it: the flag starts out true, so otherwise the transform alone
  // would make handlesContacts() true.
  static_cast<Component&>(*transform).handlesContacts_ = false;
  transform_ = &static_cast<Transform&>(Attach(std::move(transform)));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed()) return;
  activeSelf_ = active;
  world_->RefreshActivation(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::MarkPersistent() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

std::size_t SceneObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : world_->roots();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.object_ = this;
  if (attached.handlesContacts_) ++contactHandlers_;
  components_.push_back(std::move(component));
  // Null only while the constructor attaches the transform, since transform_ is assigned after
  // that call returns.
  if (transform_ == nullptr) {
    // The transform has no handlers worth calling and stays out of the per-frame registry.
    attached.awoken_ = true;
    return attached;
  }
  world_->Register(attached);
  if (activeInHierarchy_) world_->Awaken(attached);
  return attached;
}

}  // namespace engine
