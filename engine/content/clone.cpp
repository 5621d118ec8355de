/*
 * Copies a subtree in passes: list the originals, create objects and components, copy fields, then
 * switch off inactive objects. The binding filled by the second pass maps originals to copies for
 * the third, and one index links an original, its parent entry and its copy throughout.
 */
#include "engine/content/clone.h"

#include <typeindex>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The subtree as it is before copying starts: the copy may be placed inside it.
struct Snapshot {
  std::vector<SceneObject*> objects;  // pre-order
  std::vector<int> parents;           // index into objects; -1 for the original itself
};

// A parent is listed before its children: A with children B and D, and C under B, gives A, B, C, D
// with parents -1, 0, 1, 0. A destroyed child is skipped with everything below it.
void TakeSnapshot(SceneObject& object, int parent, Snapshot& snapshot) {
  const int index = static_cast<int>(snapshot.objects.size());
  snapshot.objects.push_back(&object);
  snapshot.parents.push_back(parent);
  for (const auto& child : object.children()) {
    if (!child->destroyed()) TakeSnapshot(*child, index, snapshot);
  }
}

// For a root, local and world placement are the same, so world values go in through the local
// setters. Scale stays local either way.
void CopyPlacement(const Transform& from, Transform& to, bool keepWorld) {
  if (keepWorld) {
    to.SetLocalPosition(from.position());
    to.SetLocalRotation(from.rotation());
  } else {
    to.SetLocalPosition(from.localPosition());
    to.SetLocalEulerAngles(from.localEulerAngles());
  }
  to.SetLocalScale(from.localScale());
}

struct CopiedComponent {
  const Component* original;
  Component* copy;
  const ComponentType* type;
};

}  // namespace

SceneObject& Clone(const ComponentRegistry& registry, SceneObject& original, SceneObject* parent) {
  World& world = original.world();
  Snapshot snapshot;
  TakeSnapshot(original, -1, snapshot);

  // Lives until the function returns, so it spans the field copy and the deactivation as well.
  World::AwakeDeferral deferral(world);
  CloneBinding binding;
  std::vector<SceneObject*> copies;
  std::vector<CopiedComponent> components;
  for (std::size_t i = 0; i < snapshot.objects.size(); ++i) {
    const SceneObject& from = *snapshot.objects[i];
    const int parentIndex = snapshot.parents[i];
    // Pre-order guarantees that the parent's copy is already in the list.
    SceneObject& copy = world.CreateObject(from.name(), parentIndex < 0 ? parent : copies[parentIndex]);
    copy.SetTag(from.tag());
    copy.SetLayer(from.layer());
    CopyPlacement(from.transform(), copy.transform(), parentIndex < 0 && !parent && from.parent());
    binding.objects.emplace(&from, &copy);
    // Bound here because the component loop skips the transform, which the new object already has.
    binding.components.emplace(&from.transform(), &copy.transform());
    for (const auto& owned : from.components()) {
      const Component& component = *owned;
      if (&component == &from.transform() || component.destroyed()) continue;
      // typeid on a reference to a polymorphic object gives the most derived type, the one
      // registered.
      const ComponentType* type = registry.Find(std::type_index(typeid(component)));
      if (!type) {
        LogError("content: cannot clone " + component.Describe() + ": its type is not registered");
        continue;
      }
      Component& added = type->AddTo(copy);
      added.SetEnabled(component.enabled());
      binding.components.emplace(&component, &added);
      components.push_back({&component, &added, type});
    }
    copies.push_back(&copy);
  }

  // Fields only once every copy exists, so that references into the subtree find their copies.
  for (const CopiedComponent& entry : components) {
    for (const FieldInfo& field : entry.type->fields()) field.copy(*entry.original, *entry.copy, binding);
  }

  // Uses each object's own flag, so a child that is off only because of its parent keeps its own
  // flag on.
  for (std::size_t i = 0; i < snapshot.objects.size(); ++i) {
    if (!snapshot.objects[i]->activeSelf()) copies[i]->SetActive(false);
  }
  return *copies.front();
}

}  // namespace engine
