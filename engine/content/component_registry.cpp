#include "engine/content/component_registry.h"

#include "engine/platform/dev_assert.h"

namespace engine {

void RegistrationCheck(bool holds, const std::string& mistake) {
  INKFALL_ASSERT(holds, "component registration: " + mistake);
  if (!holds) throw std::logic_error("component registration: " + mistake);
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Must come first, as transform() returns the front entry. AddType sets no factory, which leaves
// Transform not addable.
ComponentRegistry::ComponentRegistry() { AddType<Transform>("Transform"); }

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
