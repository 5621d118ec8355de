#pragma once
// The machinery behind a component type's field table: for each registered member, how its content value is
// stored in a template, set on a new instance, and copied by a clone. ComponentRegistry (component_registry.h)
// builds these from member pointers; nothing else needs to name them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/asset.h"
#include "engine/content/sprite_atlas.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ComponentType;

// What content writes for a field of each kind:
//   Bool true | Int 3 | Float 1.5 | String "text" | Vec2/Vec3/Vec4 [x, y, ...] (colours are Vec4 rgba)
//   IntList / FloatList / StringList [ ... ] | Enum "ValueName" or its number
//   ObjectRef {"ref": "Child/Grandchild"} ("" is the template's root) | null
//   ComponentRef {"ref": "Child", "component": "TypeName"} | null
//   ObjectRefList / ComponentRefList [ <ref>, ... ]
//   Resource {"resource": "Materials/3DLine"} | null; ResourceList [ <resource>, ... ]
//   Sprite {"atlas": "UI/ui", "sprite": "ui_star"} | null
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  IntList,
  FloatList,
  StringList,
  Enum,
  ObjectRef,
  ComponentRef,
  ObjectRefList,
  ComponentRefList,
  Resource,
  ResourceList,
  Sprite,
};

// An object or component of a template: `node` indexes the template's nodes (-1: no target); `slot` -1 names
// the object itself, 0 its transform, n its n-th entry in "components".
struct TemplateRef {
  int node = -1;
  int slot = -1;
};

// A field's value as a template keeps it, already checked against the field's kind. Enums are kept as their
// number.
using FieldValue =
    std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, std::vector<int>, std::vector<float>,
                 std::vector<std::string>, TemplateRef, std::vector<TemplateRef>, Asset, std::vector<Asset>, Sprite>;

// Where the template's references land in one new instance.
struct InstanceBinding {
  std::vector<SceneObject*> objects;           // by node
  std::vector<std::vector<Component*>> slots;  // by node, then slot (0: the transform)

  SceneObject* Object(const TemplateRef& ref) const { return ref.node < 0 ? nullptr : objects[ref.node]; }
  Component* Slot(const TemplateRef& ref) const { return ref.node < 0 ? nullptr : slots[ref.node][ref.slot]; }
};

// Originals to copies within one clone. Targets outside the cloned subtree map to themselves.
struct CloneBinding {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  SceneObject* Map(SceneObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
  }
  Component* Map(Component* original) const {
    auto it = components.find(original);
    return it == components.end() ? original : it->second;
  }
};

// The values content may give a number field, both ends included.
struct FieldRange {
  double min = 0.0;
  double max = 0.0;
};

// One entry of a component type's field table.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Bool;
  std::optional<FieldRange> range;  // Int, Float: values outside it are refused at load
  // A value of the right kind that the component still cannot use: what was expected instead ("at least two
  // points"), or empty when the value will do. Refused at load like a value out of range.
  std::function<std::string(const FieldValue& value)> problem;
  bool required = false;                  // a component without it in content is refused at load
  std::vector<std::string> enumNames;     // Enum: value i is called enumNames[i]
  AssetKind assetKind = AssetKind::None;  // Resource, ResourceList
  // ComponentRef, ComponentRefList: the referenced C++ type, and whether a registered type's components fit it.
  std::type_index target = typeid(void);
  std::function<bool(const ComponentType&)> accepts;
  // `component` is of the registered type that owns this field.
  std::function<void(Component& component, const FieldValue& value, const InstanceBinding& binding)> assign;
  std::function<void(const Component& original, Component& copy, const CloneBinding& binding)> copy;
};

// FieldTraits<M> tells how a member of type M is a field. Types without traits are not fields, so registering
// one fails to compile.
template <class M>
struct FieldTraits;

template <class M, FieldKind K>
struct PlainFieldTraits {
  static constexpr FieldKind kind = K;
  static void Describe(FieldInfo&) {}
  static M FromTemplate(const FieldValue& value, const InstanceBinding&) { return std::get<M>(value); }
  static M FromOriginal(const M& original, const CloneBinding&) { return original; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<int> : PlainFieldTraits<int, FieldKind::Int> {};
template <>
struct FieldTraits<float> : PlainFieldTraits<float, FieldKind::Float> {};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<glm::vec2> : PlainFieldTraits<glm::vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<glm::vec3> : PlainFieldTraits<glm::vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<glm::vec4> : PlainFieldTraits<glm::vec4, FieldKind::Vec4> {};
template <>
struct FieldTraits<std::vector<int>> : PlainFieldTraits<std::vector<int>, FieldKind::IntList> {};
template <>
struct FieldTraits<std::vector<float>> : PlainFieldTraits<std::vector<float>, FieldKind::FloatList> {};
template <>
struct FieldTraits<std::vector<std::string>> : PlainFieldTraits<std::vector<std::string>, FieldKind::StringList> {};
template <>
struct FieldTraits<Sprite> : PlainFieldTraits<Sprite, FieldKind::Sprite> {};

template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static void Describe(FieldInfo&) {}
  static Ref<SceneObject> Bind(const TemplateRef& ref, const InstanceBinding& binding) { return binding.Object(ref); }
  static Ref<SceneObject> FromTemplate(const FieldValue& value, const InstanceBinding& binding) {
    return Bind(std::get<TemplateRef>(value), binding);
  }
  static Ref<SceneObject> FromOriginal(const Ref<SceneObject>& original, const CloneBinding& binding) {
    return binding.Map(original.get());
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static_assert(std::is_base_of_v<Component, T>, "Ref fields point at scene objects or components");
  static constexpr FieldKind kind = FieldKind::ComponentRef;
  static void Describe(FieldInfo& field);  // defined in component_registry.h, which knows ComponentType
  static Ref<T> Bind(const TemplateRef& ref, const InstanceBinding& binding) {
    return dynamic_cast<T*>(binding.Slot(ref));
  }
  static Ref<T> FromTemplate(const FieldValue& value, const InstanceBinding& binding) {
    return Bind(std::get<TemplateRef>(value), binding);
  }
  static Ref<T> FromOriginal(const Ref<T>& original, const CloneBinding& binding) {
    return dynamic_cast<T*>(binding.Map(static_cast<Component*>(original.get())));
  }
};

template <class T>
struct FieldTraits<std::vector<Ref<T>>> {
  using Element = FieldTraits<Ref<T>>;
  static constexpr FieldKind kind =
      Element::kind == FieldKind::ObjectRef ? FieldKind::ObjectRefList : FieldKind::ComponentRefList;
  static void Describe(FieldInfo& field) { Element::Describe(field); }
  static std::vector<Ref<T>> FromTemplate(const FieldValue& value, const InstanceBinding& binding) {
    std::vector<Ref<T>> refs;
    for (const TemplateRef& ref : std::get<std::vector<TemplateRef>>(value))
      refs.push_back(Element::Bind(ref, binding));
    return refs;
  }
  static std::vector<Ref<T>> FromOriginal(const std::vector<Ref<T>>& original, const CloneBinding& binding) {
    std::vector<Ref<T>> refs;
    for (const Ref<T>& ref : original) refs.push_back(Element::FromOriginal(ref, binding));
    return refs;
  }
};

template <class R>
struct FieldTraits<std::shared_ptr<const R>> {
  static_assert(kAssetKindOf<R> != AssetKind::None, "resource fields hold loadable asset types");
  static constexpr FieldKind kind = FieldKind::Resource;
  static void Describe(FieldInfo& field) { field.assetKind = kAssetKindOf<R>; }
  static std::shared_ptr<const R> Bind(const Asset& asset) {
    const auto* held = std::get_if<std::shared_ptr<const R>>(&asset);
    return held ? *held : nullptr;
  }
  static std::shared_ptr<const R> FromTemplate(const FieldValue& value, const InstanceBinding&) {
    return Bind(std::get<Asset>(value));
  }
  static std::shared_ptr<const R> FromOriginal(const std::shared_ptr<const R>& original, const CloneBinding&) {
    return original;
  }
};

template <class R>
struct FieldTraits<std::vector<std::shared_ptr<const R>>> {
  using Element = FieldTraits<std::shared_ptr<const R>>;
  static constexpr FieldKind kind = FieldKind::ResourceList;
  static void Describe(FieldInfo& field) { Element::Describe(field); }
  static std::vector<std::shared_ptr<const R>> FromTemplate(const FieldValue& value, const InstanceBinding&) {
    std::vector<std::shared_ptr<const R>> resources;
    for (const Asset& asset : std::get<std::vector<Asset>>(value)) resources.push_back(Element::Bind(asset));
    return resources;
  }
  static std::vector<std::shared_ptr<const R>> FromOriginal(const std::vector<std::shared_ptr<const R>>& original,
                                                            const CloneBinding&) {
    return original;
  }
};

}  // namespace engine
