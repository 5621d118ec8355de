#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
class World;
struct Collision;

// A type's name as written in code, namespaces included ("game::Ball").
std::string ReadableTypeName(const std::type_info& type);

// The base of everything attached to a scene object. The world calls the handlers in a fixed order:
//   Awake       once, when the component first finds itself on an active object (at once when added to one)
//   OnEnable    each time it becomes enabled on an active object (after Awake)
//   Start       once, at the start of the first frame it is enabled in, before its first step or update
//   FixedUpdate every physics step; Update every frame; LateUpdate after all frame updates
//   OnDisable   each time it stops being enabled on an active object (deactivation, disabling, destruction)
//   OnDestroy   once, when it is destroyed, if it had awoken
// An exception from any handler is caught by the world, logged with the type and object name, and survived.
class Component : public Trackable {
 public:
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The component's type name, readable (for logs and content).
  std::string TypeName() const;
  // "Type on 'object name'", as logs name a component.
  std::string Describe() const;

  // Routines hosted by this component: dropped when it is destroyed or its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only tell the world that this type has none, and it stops calling them: an override must
  // never call these (Component::Update, or a base class's that is this one), or it is called no more.
  virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
  virtual void Update() { lacks_ |= kLacksUpdate; }
  virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Sent to every component when the application begins to quit, before anything is destroyed.
  virtual void OnApplicationQuit() {}

  // Physics notifications, delivered after each physics step to the components of both objects involved.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // Particle notifications: a particle of a system on `other` touched this object (or this system's particle
  // touched `other`), and a system on this object stopped.
  virtual void OnParticleCollision(SceneObject& /*other*/) {}
  virtual void OnParticleSystemStopped() {}

  // Whether T overrides a trigger or collision handler. Component's own are public, so a handler that cannot be
  // named from here was declared again below it. The physics tracks the touches of a pair only when one side's
  // objects hold such a component.
  template <class T>
  static constexpr bool HandlesContacts() {
    using Trigger = void (Component::*)(Collider&);
    using Touch = void (Component::*)(const Collision&);
    const bool triggerEnter = [] {
      if constexpr (requires { &T::OnTriggerEnter; }) return !std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>;
      return true;
    }();
    const bool triggerExit = [] {
      if constexpr (requires { &T::OnTriggerExit; }) return !std::is_same_v<decltype(&T::OnTriggerExit), Trigger>;
      return true;
    }();
    const bool collisionEnter = [] {
      if constexpr (requires { &T::OnCollisionEnter; }) return !std::is_same_v<decltype(&T::OnCollisionEnter), Touch>;
      return true;
    }();
    const bool collisionExit = [] {
      if constexpr (requires { &T::OnCollisionExit; }) return !std::is_same_v<decltype(&T::OnCollisionExit), Touch>;
      return true;
    }();
    return triggerEnter || triggerExit || collisionEnter || collisionExit;
  }

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* object_ = nullptr;
  std::size_t registryIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool handlesContacts_ = true;  // set from the type by AddComponent; anything made otherwise is taken to listen
  enum : unsigned char { kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4 };
  unsigned char lacks_ = 0;  // which of the three per-frame handlers the type does not override
};

}  // namespace engine
