#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/field_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

// A mistake in the code that registers components, never in content: it asserts where asserts are compiled in,
// and otherwise throws std::logic_error, so that it stops the registration either way.
void RegistrationCheck(bool holds, const std::string& mistake);

// A component type as content knows it: its name, how to add one to an object, and its field table.
class ComponentType {
 public:
  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  // Null when the type has no field of that name.
  const FieldInfo* FindField(std::string_view name) const;

  // Only the transform cannot be added: every object has one already.
  bool addable() const { return static_cast<bool>(add_); }
  Component& AddTo(SceneObject& object) const { return add_(object); }

  // Whether components of this type are also Ts.
  template <class T>
  bool Is() const;
  // Whether components of this type are also of type `other` (the same type or one it derives from).
  bool IsA(const ComponentType& other) const { return other.catches_(throwSelf_); }

 private:
  friend class ComponentRegistry;
  template <class T>
  friend class ComponentFields;

  ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  std::string name_;
  std::type_index type_;
  std::function<Component&(SceneObject&)> add_;
  // The C++ type is erased here, yet base classes still have to be matched: a thrown pointer to the type is
  // caught as a pointer to any of its public bases. Used at load time only.
  void (*throwSelf_)() = nullptr;
  bool (*catches_)(void (*thrower)()) = nullptr;
  std::vector<FieldInfo> fields_;
};

// Returned by ComponentRegistry::Register<T> to declare T's fields in a chain. Fields absent from content keep
// the value T's constructor gave them.
template <class T>
class ComponentFields {
 public:
  explicit ComponentFields(ComponentType& type) : type_(&type) {}

  // The member's type picks the field kind (see FieldTraits in field_table.h).
  template <class M, class Owner>
  ComponentFields& Field(std::string name, M Owner::*member);
  // An enum whose value i is named names[i]; content writes the name (or the number).
  template <class E, class Owner>
  ComponentFields& Field(std::string name, E Owner::*member, std::vector<std::string> names);
  // Narrows the number field declared last: content outside [min, max] is refused at load.
  ComponentFields& Within(double min, double max);
  // Narrows the field declared last, whose template value is a V (std::vector<float> for a float list, ...):
  // `problem(value)` says what was expected instead, or is empty when the value will do.
  template <class V, class Problem>
  ComponentFields& Expect(Problem problem);
  // The field declared last must be written in content: its default serves no component.
  ComponentFields& Required();

 private:
  FieldInfo& Add(std::string name, FieldKind kind);
  ComponentType* type_;
};

// Every component type that content can name, with its field table. The application builds one at start-up by
// calling each module's registration function (RegisterPhysicsComponents(registry), the game's own, ...), then
// hands it to Resources; it must outlive every template loaded through it. Transform is known from the start: it
// is written as an object's "transform" block, and references may name it as "Transform".
class ComponentRegistry {
 public:
  ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // Registers T, made with its default constructor. Registering a name or a type twice is a RegistrationCheck mistake.
  template <class T>
  ComponentFields<T> Register(std::string name);
  // Registers T, made by `add(object)`, which adds the component to the object and returns it.
  template <class T, class Factory>
  ComponentFields<T> Register(std::string name, Factory add);

  // Null when unknown.
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType& transform() const { return *types_.front(); }

 private:
  template <class T>
  ComponentType& AddType(std::string name);

  std::vector<std::unique_ptr<ComponentType>> types_;  // stable addresses: templates point at them
  std::map<std::string, ComponentType*, std::less<>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

// ---- templates -------------------------------------------------------------------------------------------

template <class T>
bool ComponentType::Is() const {
  try {
    throwSelf_();
  } catch (T*) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

template <class T>
void FieldTraits<Ref<T>>::Describe(FieldInfo& field) {
  field.target = typeid(T);
  field.accepts = [](const ComponentType& type) { return type.Is<T>(); };
}

template <class T>
FieldInfo& ComponentFields<T>::Add(std::string name, FieldKind kind) {
  RegistrationCheck(!name.empty() && name != "type" && name != "enabled",
                    type_->name() + " cannot have a field named '" + name + "'");
  RegistrationCheck(!type_->FindField(name), "field '" + name + "' of " + type_->name() + " is registered twice");
  FieldInfo& field = type_->fields_.emplace_back();
  field.name = std::move(name);
  field.kind = kind;
  return field;
}

template <class T>
template <class M, class Owner>
ComponentFields<T>& ComponentFields<T>::Field(std::string name, M Owner::*member) {
  static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another type");
  static_assert(!std::is_enum_v<M>, "enum fields need their value names: Field(name, member, {\"A\", \"B\"})");
  using Traits = FieldTraits<M>;
  FieldInfo& field = Add(std::move(name), Traits::kind);
  Traits::Describe(field);
  field.assign = [member](Component& component, const FieldValue& value, const InstanceBinding& binding) {
    static_cast<T&>(component).*member = Traits::FromTemplate(value, binding);
  };
  field.copy = [member](const Component& original, Component& copy, const CloneBinding& binding) {
    static_cast<T&>(copy).*member = Traits::FromOriginal(static_cast<const T&>(original).*member, binding);
  };
  return *this;
}

template <class T>
template <class E, class Owner>
ComponentFields<T>& ComponentFields<T>::Field(std::string name, E Owner::*member, std::vector<std::string> names) {
  static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another type");
  static_assert(std::is_enum_v<E>, "value names are for enum fields");
  FieldInfo& field = Add(std::move(name), FieldKind::Enum);
  field.enumNames = std::move(names);
  field.assign = [member](Component& component, const FieldValue& value, const InstanceBinding&) {
    static_cast<T&>(component).*member = static_cast<E>(std::get<int>(value));
  };
  field.copy = [member](const Component& original, Component& copy, const CloneBinding&) {
    static_cast<T&>(copy).*member = static_cast<const T&>(original).*member;
  };
  return *this;
}

template <class T>
ComponentFields<T>& ComponentFields<T>::Within(double min, double max) {
  RegistrationCheck(!type_->fields_.empty(), "Within() of " + type_->name() + " follows no field");
  FieldInfo& field = type_->fields_.back();
  if (field.kind != FieldKind::Int && field.kind != FieldKind::Float)
    RegistrationCheck(false, "field '" + field.name + "' of " + type_->name() + " is not a number");
  field.range = FieldRange{min, max};
  return *this;
}

template <class T>
template <class V, class Problem>
ComponentFields<T>& ComponentFields<T>::Expect(Problem problem) {
  RegistrationCheck(!type_->fields_.empty(), "Expect() of " + type_->name() + " follows no field");
  type_->fields_.back().problem = [problem = std::move(problem)](const FieldValue& value) -> std::string {
    const V* held = std::get_if<V>(&value);
    return held ? problem(*held) : std::string();
  };
  return *this;
}

template <class T>
ComponentFields<T>& ComponentFields<T>::Required() {
  RegistrationCheck(!type_->fields_.empty(), "Required() of " + type_->name() + " follows no field");
  type_->fields_.back().required = true;
  return *this;
}

template <class T>
ComponentType& ComponentRegistry::AddType(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
  RegistrationCheck(!byName_.contains(name), "component type '" + name + "' is registered twice");
  RegistrationCheck(!byType_.contains(typeid(T)),
                    "the C++ type of '" + name + "' is already registered as '" +
                        (byType_.contains(typeid(T)) ? byType_.at(typeid(T))->name() : "") + "'");
  std::unique_ptr<ComponentType> type(new ComponentType(std::move(name), typeid(T)));
  type->throwSelf_ = [] { throw static_cast<T*>(nullptr); };
  type->catches_ = [](void (*thrower)()) {
    try {
      thrower();
    } catch (T*) {
      return true;
    } catch (...) {
      return false;
    }
    return false;
  };
  ComponentType& added = *type;
  byName_.emplace(added.name(), &added);
  byType_.emplace(added.type(), &added);
  types_.push_back(std::move(type));
  return added;
}

template <class T>
ComponentFields<T> ComponentRegistry::Register(std::string name) {
  return Register<T>(std::move(name), [](SceneObject& object) -> T& { return object.AddComponent<T>(); });
}

template <class T, class Factory>
ComponentFields<T> ComponentRegistry::Register(std::string name, Factory add) {
  static_assert(std::is_convertible_v<std::invoke_result_t<const Factory&, SceneObject&>, T&>,
                "the factory adds a T to the object it is given and returns it");
  ComponentType& type = AddType<T>(std::move(name));
  type.add_ = [add = std::move(add)](SceneObject& object) -> Component& { return add(object); };
  return ComponentFields<T>(type);
}

}  // namespace engine
