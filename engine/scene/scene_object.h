#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

// A named node of the scene. It owns its components (the transform always first) and its children, in order.
// Objects are made and destroyed through the World.
class SceneObject final : public Trackable {
 public:
  ~SceneObject() override;

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Activation: inactive objects and everything below them get no handlers, and their routines are dropped.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Survives World::UnloadScene. Only root objects can carry the mark; a child's mark moves to its root.
  void MarkPersistent();
  bool persistent() const { return persistent_; }
  // The object is not meant to be saved with the scene (objects the code made for itself).
  bool hiddenFromSave = false;

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::size_t childCount() const { return children_.size(); }
  std::size_t siblingIndex() const;
  void SetParent(SceneObject* parent, bool keepWorld = true) {
    transform_->SetParent(parent ? &parent->transform() : nullptr, keepWorld);
  }
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // Components. AddComponent runs Awake (and OnEnable) at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants in hierarchy order; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether a component here has a trigger or collision handler (Component::HandlesContacts).
  bool handlesContacts() const { return contactHandlers_ > 0; }

 private:
  friend class World;
  friend class Transform;
  SceneObject(World& world, std::string name);

  Component& Attach(std::unique_ptr<Component> component);
  template <class T, class Visit>
  bool VisitComponents(bool includeInactive, Visit&& visit) const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  bool pendingDestroy_ = false;
  int contactHandlers_ = 0;  // components with handlesContacts_
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*component).handlesContacts_ = Component::HandlesContacts<T>();
  return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->destroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (component->destroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  return found;
}

template <class T, class Visit>
bool SceneObject::VisitComponents(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  for (const auto& component : components_) {
    if (component->destroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      if (!visit(typed)) return false;
    }
  }
  for (const auto& child : children_) {
    if (!child->VisitComponents<T>(includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitComponents<T>(includeInactive, [&](T* typed) {
    found = typed;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitComponents<T>(includeInactive, [&](T* typed) {
    found.push_back(typed);
    return true;
  });
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object; object = object->parent_) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
