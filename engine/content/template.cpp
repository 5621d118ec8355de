/*
 * Builds live objects from a checked template in three passes: create the objects and components,
 * assign the fields, then switch off inactive objects. The binding carries the new objects and
 * their slots from the first pass to the second, where field setters use it to resolve references.
 * Its indexes match the template's node order.
 */
#include "engine/content/template.h"

#include "engine/content/component_registry.h"
#include "engine/scene/world.h"

namespace engine {

SceneObject& Instantiate(const Template& source, World& world, SceneObject* parent) {
  const std::vector<TemplateNode>& nodes = source.nodes();
  // Lives until the function returns, so it covers all three passes.
  World::AwakeDeferral deferral(world);

  InstanceBinding binding;
  binding.objects.reserve(nodes.size());
  binding.slots.resize(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TemplateNode& node = nodes[i];
    // Pre-order puts a parent at a smaller index than its children, so its entry in
    // binding.objects is already there.
    SceneObject& object = world.CreateObject(node.name, node.parent < 0 ? parent : binding.objects[node.parent]);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    Transform& transform = object.transform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalEulerAngles(node.rotation);
    transform.SetLocalScale(node.scale);
    // The transform takes slot 0, so component k lands in slot k + 1; the second pass and the
    // template reader's FindSlot count the same way.
    binding.slots[i].push_back(&transform);
    for (const TemplateComponent& entry : node.components) {
      Component& component = entry.type->AddTo(object);
      if (!entry.enabled) component.SetEnabled(false);
      binding.slots[i].push_back(&component);
    }
    binding.objects.push_back(&object);
  }

  // Fields only once every object exists, so that references may point anywhere in the tree.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (std::size_t k = 0; k < nodes[i].components.size(); ++k) {
      const TemplateComponent& entry = nodes[i].components[k];
      Component& component = *binding.slots[i][k + 1];
      for (const FieldSetting& setting : entry.settings)
        entry.type->fields()[setting.field].assign(component, setting.value, binding);
    }
  }

  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].active) binding.objects[i]->SetActive(false);
  }
  return *binding.objects.front();
}

}  // namespace engine
